#!/usr/bin/env bash
# A day's list typed into the window with the keyboard alone, as a teacher
# would: entry, Enter, Strg+S, Enter, next entry. Every card lands in its own
# file, named after its entry and holding the BMP file the card tool writes
# for it; a refused entry in between changes nothing, and no other file
# appears (no key reached "Exportieren" by accident).
# Usage: tagesarbeit_ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$(realpath "$1")
werkzeug=$(realpath "$2")

source "$(dirname "$0")/fenster.sh"

eingaben=(
    "avoir haben" "avoir peur Angst haben" "faire du velo Rad fahren" "aller gehen/fahren"
    "finir beenden" "partir abfahren" "dormir schlafen" "vendre verkaufen" "remettre verschieben"
    "se laver sich waschen" "s'appeler heissen" "habiter wohnen" "manger essen" "ouvrir oeffnen"
    "prendre nehmen" "venir kommen" "dire sagen" "voir sehen" "pouvoir koennen" "vouloir wollen"
)
abgelehnt="xyz unbekannt"

karten=$arbeit/karten
soll=$arbeit/soll
mkdir "$karten" "$soll"
# The save dialog first opens in the working folder.
cd "$karten"
starte_fenster

exportdialog() { fenster_von '^Vokabelkarte exportieren$'; }
meldung() { fenster_von '^Tormelin$'; }
# Waits until the dialogs are gone. With no window manager on this X server
# nobody hands the keyboard back to the main window; do what one would.
zurueck_zum_fenster() {
    warte_auf eval '! exportdialog >/dev/null && ! meldung >/dev/null'
    xdotool windowfocus --sync "$fenster"
}

for i in "${!eingaben[@]}"; do
    eingabe=${eingaben[$i]}
    # The field's text is selected: typing replaces it.
    xdotool type --delay 15 "$eingabe"
    xdotool key Return
    if ((i == 5)); then
        # A refused entry: the message, Enter, and the next entry as usual.
        xdotool type --delay 15 "$abgelehnt"
        xdotool key Return
        warte_auf meldung >/dev/null
        xdotool key Return
        zurueck_zum_fenster
        xdotool type --delay 15 "$eingabe"
        xdotool key Return
    fi
    xdotool key ctrl+s
    warte_auf exportdialog >/dev/null
    xdotool key Return
    name=${eingabe//\//_}.bmp
    warte_auf test -s "$karten/$name"
    zurueck_zum_fenster
    "$werkzeug" --bmp "$soll/$name" "$eingabe" >/dev/null
done

if ! diff -r "$soll" "$karten" >&2; then
    echo "Die exportierten Karten weichen von denen des Kartenwerkzeugs ab" >&2
    exit 1
fi
echo "${#eingaben[@]} Karten ohne Maus exportiert, jede unter ihrem Namen"
