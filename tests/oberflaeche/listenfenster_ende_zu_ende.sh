#!/usr/bin/env bash
# The list window in the built program, on a real X server and a real print
# server: Ctrl+O opens a list of ten verbs, choosing its second row draws that
# card in the main window, pixel for pixel as the card tool draws it; the
# list saved as PDF and printed on the default printer makes two sheets.
# Usage: listenfenster_ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1
werkzeug=$2

source "$(dirname "$0")/fenster.sh"
braucht_druckserver

printf '%s\n' "entrer eintreten" "habiter wohnen" "finir beenden" "parler sprechen" \
    "aimer lieben" "donner geben" "chanter singen" "danser tanzen" "jouer spielen" \
    "manger essen" >"$arbeit/zehn.txt"

seiten() {
    pdfinfo "$1" | awk '$1 == "Pages:" { print $2 }'
}

starte_fenster
xdotool key ctrl+o
in_fenster '^Liste öffnen$' type --delay 20 "$arbeit/zehn.txt"
xdotool key Return
# Clear of the main window, whose card the screen has to show. The table
# takes the focus on its first row; Down goes to the second.
wartezeit=20 warte_auf fenster_von '^Vokabelliste – zehn\.txt$' >/dev/null
xdotool windowmove --sync "$(fenster_von '^Vokabelliste')" 700 0
in_fenster '^Vokabelliste' key Down

"$werkzeug" --png "$arbeit/soll.png" "habiter wohnen" >/dev/null
karte_erwartet "Die Karte der zweiten Zeile fehlt im Hauptfenster"

# From the table, Tab reaches "Als PDF speichern…", then "Drucken…".
in_fenster '^Vokabelliste' key Tab space
in_fenster '^Als PDF speichern$' type --delay 20 "$arbeit/bogen.pdf"
xdotool key Return
gespeichert() {
    [[ -s $arbeit/bogen.pdf && $(seiten "$arbeit/bogen.pdf") == 2 ]]
}
if ! warte_auf gespeichert; then
    echo "Keine PDF-Datei mit zwei Bögen gespeichert" >&2
    exit 1
fi
# The message that says where the sheets went; Enter closes it.
in_fenster '^Tormelin$' key Return
warte_auf eval '! fenster_von "^Tormelin\$" >/dev/null'

pdf_dateien >"$arbeit/vorher"
# The focus went back to "Als PDF speichern…"; Tab reaches "Drucken…".
in_fenster '^Vokabelliste' key Tab space
# The print dialog opens with the default printer chosen.
in_fenster '^Drucken' key Return
if ! wartezeit=60 warte_auf gedruckt || [[ $(neue_pdf | wc -l) != 1 ]]; then
    echo "Statt einer neuen PDF-Datei vom Druckserver: $(neue_pdf | tr '\n' ' ')" >&2
    exit 1
fi
gedruckte=$(seiten "$TORMELIN_PDF_ORDNER/$(neue_pdf)")
if [[ $gedruckte != 2 ]]; then
    echo "Gedruckt wurden $gedruckte Seiten statt zwei" >&2
    exit 1
fi
echo "Liste geöffnet, Karte der zweiten Zeile im Hauptfenster, zwei Bögen als PDF" \
    "gespeichert und zwei gedruckt"
