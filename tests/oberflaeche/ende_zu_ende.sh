#!/usr/bin/env bash
# The built program on a real X server, as a user meets it: a verb with
# accents typed with the keyboard and Enter give the card that the card tool
# draws, pixel for pixel on the screen; a refused verb brings up the message.
# Usage: ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1
werkzeug=$2

if [[ -z ${DISPLAY:-} ]]; then
    echo "Übersprungen: DISPLAY ist nicht gesetzt (eval \"\$(scripts/testdienste start)\")"
    exit 77
fi
# xdotool turns characters into key presses through the locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

arbeit=$(mktemp -d)
pid=
aufraeumen() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# A character missing from the keymap makes xdotool remap a spare key while
# typing, which drops or lower-cases accented letters. Give them keys of their
# own; the X server keeps them for later runs.
buchstaben=(eacute egrave ecircumflex agrave ccedilla odiaeresis udiaeresis adiaeresis)
frei=($(xmodmap -pke | awk '$1 == "keycode" && NF == 3 && $2 > 8 { print $2 }'))
belegt=$(xmodmap -pke)
i=0
for buchstabe in "${buchstaben[@]}"; do
    if ! grep -qw "$buchstabe" <<<"$belegt"; then
        gross=${buchstabe^}
        xmodmap -e "keycode ${frei[$i]} = $buchstabe ${gross} $buchstabe ${gross}"
        i=$((i + 1))
    fi
done

# Waits until a command succeeds, at most ten seconds.
warte_auf() {
    local frist=$((SECONDS + 10))
    while ((SECONDS < frist)); do
        "$@" && return 0
        sleep 0.1
    done
    echo "Zeitüberschreitung beim Warten auf: $*" >&2
    return 1
}

"$programm" &
pid=$!
fenster=$(timeout 20 xdotool search --sync --name '^Tormelin - Quendoria 2\.0$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$fenster")"
# The client area, below the menu bar, is 414 by 383 pixels.
links=$X
oben=$((Y + HEIGHT - 383))

# Click into the edit field and replace its text.
xdotool windowfocus --sync "$fenster"
xdotool mousemove $((links + 100)) $((oben + 18)) click 1
tippe() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
}

vokabel="écouter hören"
"$werkzeug" --png "$arbeit/soll.png" "$vokabel" >/dev/null
tippe "$vokabel"

karte_stimmt() {
    import -window root "$arbeit/bild.png"
    convert "$arbeit/bild.png" -crop "379x265+$((links + 14))+$((oben + 56))" +repage \
        -alpha off "$arbeit/ist.png"
    [[ $(compare -metric AE "$arbeit/ist.png" "$arbeit/soll.png" null: 2>&1) == 0 ]]
}
if ! warte_auf karte_stimmt; then
    echo "Die Karte für \"$vokabel\" fehlt auf dem Bildschirm;" \
        "abweichende Pixel: $(compare -metric AE "$arbeit/ist.png" "$arbeit/soll.png" null: 2>&1)" >&2
    exit 1
fi

tippe "xyz"
if ! timeout 10 xdotool search --sync --name '^Tormelin$' >/dev/null; then
    echo "Keine Meldung mit dem Titel \"Tormelin\" für ein abgelehntes Verb" >&2
    exit 1
fi
echo "Karte für \"$vokabel\" pixelgenau auf dem Bildschirm; Meldung für \"xyz\" erschienen"
