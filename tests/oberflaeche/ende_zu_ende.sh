#!/usr/bin/env bash
# The built program on a real X server, as a user meets it: a verb with
# accents typed with the keyboard and Enter give the card that the card tool
# draws, pixel for pixel on the screen; a refused verb brings up the message.
# Usage: ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1
werkzeug=$2

source "$(dirname "$0")/fenster.sh"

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

starte_fenster

# Click into the edit field and replace its text.
xdotool mousemove $((links + 100)) $((oben + 18)) click 1
tippe() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
}

vokabel="écouter hören"
"$werkzeug" --png "$arbeit/soll.png" "$vokabel" >/dev/null
tippe "$vokabel"

karte_erwartet "Die Karte für \"$vokabel\" fehlt auf dem Bildschirm"

# Strg+T offers the installed dictionary's senses below the edit field; the
# first goes behind the verb, and only Enter draws.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "laver"
im_aufklappmenue ctrl+t Down Return
"$werkzeug" --png "$arbeit/soll.png" "laver waschen" >/dev/null
xdotool key Return
karte_erwartet "Die Karte für \"laver\" mit der Übersetzung aus dem Wörterbuch fehlt"

tippe "xyz"
if ! warte_auf fenster_von '^Tormelin$' >/dev/null; then
    echo "Keine Meldung mit dem Titel \"Tormelin\" für ein abgelehntes Verb" >&2
    exit 1
fi
echo "Karten für \"$vokabel\" und \"laver\" mit Übersetzung aus dem Wörterbuch pixelgenau" \
    "auf dem Bildschirm; Meldung für \"xyz\" erschienen"
