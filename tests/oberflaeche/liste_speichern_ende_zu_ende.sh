#!/usr/bin/env bash
# "Liste speichern" (Ctrl+S) in the list window saves the list's own file,
# under a window manager as on a desktop: after a PDF went into another
# folder that holds a file of the list's name, the list is opened by an
# absolute and by a relative path, a row is edited and Ctrl+S pressed. No
# dialog may ask, the list's file gets the edit, and the other file stays.
# Usage: liste_speichern_ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1

source "$(dirname "$0")/fenster.sh"
mit_fenstermanager

mkdir "$arbeit/listen" "$arbeit/druck"
for pfad in "$arbeit/listen/woche1.txt" "listen/woche1.txt"; do
    printf '%s\n' "entrer;eintreten" "finir;beenden" >"$arbeit/listen/woche1.txt"
    printf '%s\n' "eine andere Liste" >"$arbeit/druck/woche1.txt"
    rm -f "$arbeit/druck/bogen.pdf"
    argumente=("$pfad")
    # A relative path counts from the folder the program starts in.
    pushd "$arbeit" >/dev/null
    starte_fenster
    popd >/dev/null

    # From the table Tab reaches "Als PDF speichern…"; its dialog makes
    # druck/ the folder of the last save.
    in_fenster '^Vokabelliste – woche1\.txt$' key Tab space
    in_fenster '^Als PDF speichern$' type --delay 20 "$arbeit/druck/bogen.pdf"
    xdotool key Return
    warte_auf test -s "$arbeit/druck/bogen.pdf"
    in_fenster '^Tormelin$' key Return
    warte_auf eval '! fenster_von "^Tormelin\$" >/dev/null'

    # Back in the table, on the first row: its translation, edited.
    in_fenster '^Vokabelliste – woche1\.txt$' key shift+Tab Right Right Right F2
    xdotool key ctrl+a
    xdotool type --delay 20 "hineingehen"
    xdotool key Return ctrl+s
    gefragt() {
        fenster_von '^Tormelin$' >/dev/null || fenster_von '^Liste speichern' >/dev/null
    }
    wartezeit=20 warte_auf gefragt
    if fenster_von '^Liste speichern' >/dev/null; then
        echo "Mit $pfad fragt Strg+S nach einer Datei, statt die Liste zu speichern" >&2
        exit 1
    fi
    in_fenster '^Tormelin$' key Return
    if [[ $(<"$arbeit/listen/woche1.txt") != $'entrer;hineingehen\nfinir;beenden' ]]; then
        echo "Mit $pfad hat die Liste statt der Änderung:" >&2
        cat "$arbeit/listen/woche1.txt" >&2
        exit 1
    fi
    if [[ $(<"$arbeit/druck/woche1.txt") != "eine andere Liste" || -e $arbeit/woche1.txt ]]; then
        echo "Mit $pfad hat Strg+S eine andere Datei geschrieben" >&2
        exit 1
    fi
    beende_fenster
done
echo "Strg+S speichert die Liste in ihre eigene Datei, mit absolutem und relativem Pfad"
