#!/usr/bin/env bash
# The list window under a window manager on a screen of the size given,
# such as 1280x1000: a new list window lies wholly on the screen, title bar
# included; an edit of the translation in the row whose card the main window
# shows draws that card anew, pixel for pixel as the card tool draws the new
# entry.
# Usage: listenfenster_schirm_ende_zu_ende.sh TORMELIN TORMELIN-KARTE BREITExHOEHE
set -euo pipefail
programm=$1
werkzeug=$2
schirmbreite=${3%x*}
schirmhoehe=${3#*x}

source "$(dirname "$0")/fenster.sh"
mit_fenstermanager "$3"

printf '%s\n' "entrer;eintreten" "finir;beenden" >"$arbeit/zwei.txt"

starte_fenster
xdotool key ctrl+o
in_fenster '^Liste öffnen$' type --delay 20 "$arbeit/zwei.txt"
xdotool key Return
wartezeit=20 warte_auf fenster_von '^Vokabelliste – zwei\.txt$' >/dev/null
liste=$(fenster_von '^Vokabelliste')

# The window with the frame that openbox draws around it, within the screen.
auf_dem_schirm() {
    local x y breite hoehe links_rand rechts_rand oben_rand unten_rand
    lage "$liste"
    IFS=', ' read -r links_rand rechts_rand oben_rand unten_rand \
        < <(xprop -id "$liste" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')
    aussen="$((breite + links_rand + rechts_rand)) × $((hoehe + oben_rand + unten_rand))"
    aussen+=" bei $((x - links_rand)), $((y - oben_rand))"
    ((x - links_rand >= 0 && y - oben_rand >= 0 &&
        x + breite + rechts_rand <= schirmbreite && y + hoehe + unten_rand <= schirmhoehe))
}
aussen=
if ! warte_auf auf_dem_schirm; then
    echo "Das Listenfenster ragt über den Bildschirm von $schirmbreite × $schirmhoehe hinaus:" \
        "$aussen" >&2
    exit 1
fi

# The table takes the focus on its first row, whose card the main window
# then shows; three times Right reach its translation. The main window then
# comes to the front and to the top left corner: on a small screen the list
# window covers its card, or the card reaches below the screen.
in_fenster '^Vokabelliste' key Right Right Right F2 ctrl+a
xdotool type --delay 20 "hineingehen"
xdotool key Return
xdotool windowactivate --sync "$fenster" windowmove --sync "$fenster" 0 0
lage "$fenster"
links=$x
oben=$((y + hoehe - 383))

"$werkzeug" --png "$arbeit/soll.png" "entrer hineingehen" >/dev/null
karte_erwartet "Nach der Änderung der Übersetzung zeigt das Hauptfenster nicht die neue Karte"
echo "Das Listenfenster liegt ganz auf dem Bildschirm von $schirmbreite × $schirmhoehe, und die Karte" \
    "im Hauptfenster folgt der geänderten Übersetzung ihrer Zeile"
