#!/usr/bin/env bash
# "Anhören" (Ctrl+H) in the built program on a real X server, with voice data
# on which espeak-ng crashes: a dictionary cut short inside its rules. The
# helper that speaks crashes alone and is reaped; the window goes on and
# draws the next card.
# Usage: anhoeren_ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1
werkzeug=$2

source "$(dirname "$0")/fenster.sh"

daten=$(pkg-config --variable=libdir espeak-ng)/espeak-ng-data
mkdir -p "$arbeit/stimme/espeak-ng-data"
ln -s "$daten"/* "$arbeit/stimme/espeak-ng-data/"
rm "$arbeit/stimme/espeak-ng-data/fr_dict"
head -c 57354 "$daten/fr_dict" >"$arbeit/stimme/espeak-ng-data/fr_dict"

# The helper programs of the window, running or not reaped. (awk would stop
# at a process that ends while it reads.)
sprecher() {
    local stat prozess name zustand vater
    for stat in /proc/[0-9]*/stat; do
        { read -r prozess name zustand vater _ <"$stat"; } 2>/dev/null || continue
        [[ $name != '(tormelin-sprech)' || $vater != "$pid" ]] || echo "$prozess"
    done
}

starte_fenster ESPEAK_DATA_PATH="$arbeit/stimme" PULSE_SERVER="unix:$arbeit/kein-klangserver"
xdotool mousemove $((links + 100)) $((oben + 18)) click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "entrer"
xdotool key Return ctrl+h
# Keys are handled in turn: once the next card shows, "Anhören" is done.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "finir"
xdotool key Return
"$werkzeug" --png "$arbeit/soll.png" "finir" >/dev/null
if ! warte_auf karte_stimmt; then
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "Das Fenster ist nach Strg+H mit beschädigter Stimme beendet" >&2
    else
        echo "Die Karte von finir fehlt nach Strg+H;" \
            "abweichende Pixel: $(abweichung "$arbeit/ist.png" "$arbeit/soll.png")" >&2
    fi
    exit 1
fi
if [[ -n $(sprecher) ]]; then
    echo "Ein Sprecher des Fensters ist nach dem Absturz nicht beendet und geerntet:" \
        "$(sprecher)" >&2
    exit 1
fi
echo "Strg+H mit beschädigter Stimme: das Fenster zeichnet weiter, kein Sprecher bleibt"
