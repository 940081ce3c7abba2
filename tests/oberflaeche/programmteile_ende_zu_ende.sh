#!/usr/bin/env bash
# The built program copied with its program parts as the package installs
# them, and one part damaged: cut short, or another part in its place. Strg+P
# with a damaged printing part brings up the error box instead of printing,
# and the program goes on; a damaged reader of other conjugation data
# (LIBDATADIR) is named on stderr under the program's name, and the card is
# drawn from the built-in tables. Loaded as they are, a part cut short ends
# the program with a bus error, another part's table called as this one's
# with a crash.
# Usage: programmteile_ende_zu_ende.sh TORMELIN TORMELIN-KARTE PROGRAMMTEILE
set -euo pipefail
gebaut=$1
teile_im_bau=$3

source "$(dirname "$0")/fenster.sh"
braucht_druckserver

programm=$arbeit/bin/tormelin
teile=$arbeit/lib/tormelin/programmteile
mkdir -p "$arbeit/bin" "$teile"
cp "$gebaut" "$programm"

# Every part whole, then `teil` cut after 16 KiB or replaced by `ersatz`.
beschaedige() {
    local teil=$1 ersatz=$2
    cp "$teile_im_bau"/*.so "$teile/"
    if [[ $ersatz == gekuerzt ]]; then
        truncate -s 16384 "$teile/tormelin-$teil.so"
    else
        cp "$teile/tormelin-$ersatz.so" "$teile/tormelin-$teil.so"
    fi
}

laeuft_weiter() {
    if ! kill -0 "$pid" 2>/dev/null || [[ -z $(fenster_von '^Tormelin - Quendoria 2\.0$') ]]; then
        echo "Tormelin läuft nicht weiter $1" >&2
        exit 1
    fi
}

# With the default printer ready, a whole part prints without a box: an error
# box after Strg+P is the part's.
for ersatz in gekuerzt wiedergabe; do
    beschaedige drucken "$ersatz"
    starte_fenster
    xdotool type --delay 20 "entrer"
    xdotool key Return ctrl+p
    if ! warte_auf fenster_von '^Tormelin$' >/dev/null; then
        echo "Keine Fehlerbox beim Drucken mit dem Programmteil „drucken“: $ersatz" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$(fenster_von '^Tormelin$')" key Return
    geschlossen() {
        ! fenster_von '^Tormelin$' >/dev/null
    }
    warte_auf geschlossen
    laeuft_weiter "nach der Fehlerbox zum Programmteil „drucken“: $ersatz"
    beende_fenster
done
for ersatz in gekuerzt anki; do
    beschaedige verbiste "$ersatz"
    starte_fenster LIBDATADIR="$arbeit/keine-daten" 2>"$arbeit/fehler"
    xdotool type --delay 20 "entrer"
    xdotool key Return
    hat_gemeldet() {
        grep -q "Verbiste-Daten" "$arbeit/fehler"
    }
    if ! warte_auf hat_gemeldet; then
        echo "Keine Meldung zum Programmteil „verbiste“: $ersatz" >&2
        cat "$arbeit/fehler" >&2
        exit 1
    fi
    laeuft_weiter "mit dem Programmteil „verbiste“: $ersatz"
    meldung=$(grep "Verbiste-Daten" "$arbeit/fehler")
    if [[ $meldung != "tormelin: Die Verbiste-Daten können nicht gelesen werden. Der Programmteil „$teile/tormelin-verbiste.so“ "* ]]; then
        echo "Statt der Meldung von tormelin zum Programmteil „verbiste“: $meldung" >&2
        exit 1
    fi
    beende_fenster
done
echo "Ein Programmteil, gekürzt oder vertauscht: Fehlerbox beim Drucken, Meldung auf stderr" \
    "zu den Verbiste-Daten; Tormelin läuft weiter"
