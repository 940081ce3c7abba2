#!/usr/bin/env bash
# Lists named on the command line, as a file manager passes them on a double
# click, on a real X server: each opens in a list window of its own, a file
# that cannot be read is reported without keeping the others shut, and the
# main window starts as it does without arguments, with the card of "entrer".
# Usage: befehlszeile_ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1
werkzeug=$2

source "$(dirname "$0")/fenster.sh"

printf '%s\n' "entrer;eintreten" "finir;beenden" >"$arbeit/erste.csv"
printf '%s\t%s\n' "parler" "sprechen" "se laver" "sich waschen" >"$arbeit/zweite Liste.tsv"
argumente=("$arbeit/erste.csv" "$arbeit/fehlt.txt" "$arbeit/zweite Liste.tsv")

starte_fenster
wartezeit=20 warte_auf fenster_von '^Vokabelliste – erste\.csv$' >/dev/null
# The missing file's message stands between the two lists.
wartezeit=20 warte_auf fenster_von '^Tormelin$' >/dev/null
if fenster_von '^Vokabelliste – zweite Liste\.tsv$' >/dev/null; then
    echo "Die zweite Liste ist vor der Meldung über die fehlende Datei offen" >&2
    exit 1
fi
xdotool windowfocus --sync "$(fenster_von '^Tormelin$')" key Return
wartezeit=20 warte_auf fenster_von '^Vokabelliste – zweite Liste\.tsv$' >/dev/null

# Clear of the main window, whose card the screen has to show.
for liste in erste zweite; do
    xdotool windowmove --sync "$(fenster_von "^Vokabelliste – $liste")" 700 0
done
"$werkzeug" --png "$arbeit/soll.png" "entrer" >/dev/null
karte_erwartet "Das Hauptfenster zeigt nicht die Karte von entrer"
echo "Zwei Listen von der Befehlszeile in eigenen Fenstern, die fehlende Datei gemeldet," \
    "im Hauptfenster die Karte von entrer"
