#!/usr/bin/env bash
# The keyboard under a window manager, as on a desktop: after the menu
# "Zeitform" (Alt+Z, then a letter or Down and Enter) the next verb typed
# replaces the old text and draws its card in the chosen tense, a card
# conjugated by analogy ("aler") with a line below it that the next known
# verb's card takes away again; F1 opens the
# help beside the main window, which keeps the keyboard, so the next verb
# typed draws its card. Runs on an X server of its own with openbox.
# Usage: fenstermanager_ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1
werkzeug=$2

source "$(dirname "$0")/fenster.sh"
mit_fenstermanager

starte_fenster

# Types an entry and Enter, and waits for the card that the card tool draws
# for it with the given options.
zeichne() {
    local eingabe=$1
    shift
    xdotool type --delay 20 "$eingabe"
    xdotool key Return
    "$werkzeug" "$@" --png "$arbeit/soll.png" "$eingabe" >/dev/null
    if ! warte_auf karte_stimmt; then
        echo "Nach \"$eingabe\" ($*) zeigt das Fenster nicht dessen Karte;" \
            "abweichende Pixel: $(abweichung "$arbeit/ist.png" "$arbeit/soll.png")" >&2
        exit 1
    fi
}

# The menu opens on its first item, the present.
zeichne "finir beenden"
im_menue Down Return
zeichne "aller gehen" --zeit passe-compose
if hinweiszeile_beschrieben; then
    echo "Unter der Karte von \"aller\" steht ein Hinweis" >&2
    exit 1
fi
zeichne "aler gehen" --zeit passe-compose
if ! warte_auf hinweiszeile_beschrieben; then
    echo "Unter der Karte von \"aler\", wie „cabaler“ konjugiert, fehlt der Hinweis" >&2
    exit 1
fi
im_menue s
zeichne "venir kommen" --zeit subjonctif
if ! warte_auf eval '! hinweiszeile_beschrieben'; then
    echo "Unter der Karte von \"venir\" steht noch der Hinweis zu \"aler\"" >&2
    exit 1
fi

xdotool key F1
wartezeit=20 warte_auf fenster_von '^Kurzanleitung$' >/dev/null
hilfe=$(fenster_von '^Kurzanleitung$')
lage "$hilfe"
if ((x < links + 414)); then
    echo "Die Kurzanleitung liegt bei x = $x über dem Hauptfenster (rechter Rand" \
        "bei x = $((links + 414)))" >&2
    exit 1
fi
zeichne "partir abfahren" --zeit subjonctif
if [[ $(xdotool getactivewindow) != "$fenster" ]]; then
    echo "Nach F1 hat das Hauptfenster die Tastatur nicht mehr" >&2
    exit 1
fi
echo "Nach der Zeitform und nach F1 ersetzt die nächste Eingabe die alte und zeichnet ihre Karte"
