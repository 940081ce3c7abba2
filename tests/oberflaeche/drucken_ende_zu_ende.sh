#!/usr/bin/env bash
# "Drucken" in the built program, on a real X server and a real print server:
# the default PDF printer gets one page that shows the card as the window
# shows it after printing, with 32 pixels of white to its left and above, at
# the corner of the printable area and nothing else, also on a scaled
# desktop; the job is named after the card. With a printer that refuses the job, and without a default
# printer, the error box comes up and the program goes on.
# Usage: drucken_ende_zu_ende.sh TORMELIN TORMELIN-KARTE
set -euo pipefail
programm=$1
werkzeug=$2

source "$(dirname "$0")/fenster.sh"
braucht_druckserver

klicke_drucken() {
    xdotool mousemove $((links + 176)) $((oben + 364)) click 1
}

pdf_dateien >"$arbeit/vorher"

# Waits for the one new PDF file of a print and sets pdf to it.
warte_auf_seite() {
    wartezeit=60 warte_auf gedruckt
    if [[ $(neue_pdf | wc -l) != 1 ]]; then
        echo "Statt einer neuen PDF-Datei: $(neue_pdf | tr '\n' ' ')" >&2
        exit 1
    fi
    pdf=$TORMELIN_PDF_ORDNER/$(neue_pdf)
    local seiten
    seiten=$(pdfinfo "$pdf" | awk '$1 == "Pages:" { print $2 }')
    if [[ $seiten != 1 ]]; then
        echo "$pdf hat $seiten Seiten statt einer" >&2
        exit 1
    fi
}

starte_fenster
"$werkzeug" --png "$arbeit/gezeichnet.png" entrer >/dev/null
klicke_drucken
warte_auf_seite

# Printing laid the ruled lines over the card once more, one pixel further
# left: the card on screen differs from the drawn one in the nine pixels of
# column 0 where a line now crosses the frame.
bildschirmkarte "$arbeit/karte.png"
convert "$arbeit/karte.png" -crop 1x265+0+0 -fill white +opaque blue -fill black -opaque blue \
    "$arbeit/spalte0.png"
linien=$(convert "$arbeit/spalte0.png" -format '%[fx:int(h*(1-mean)+0.5)]' info:)
if [[ $(abweichung "$arbeit/karte.png" "$arbeit/gezeichnet.png") != 9 || $linien != 9 ]]; then
    echo "Die Karte auf dem Bildschirm zeigt die Linien in Spalte 0 nicht" >&2
    exit 1
fi

# The page as printed: white with the card of the screen at (32, 32).
convert -size 411x297 xc:white "$arbeit/karte.png" -geometry +32+32 -composite \
    "$arbeit/soll.png"

# The corner of the printable area, in points from the top left of the page,
# from the printer's description.
ppd=/etc/cups/ppd/$(lpstat -d | sed 's/.*: //').ppd
format=$(sed -n 's/^\*DefaultImageableArea: *//p' "$ppd")
read -r llx _ _ ury < <(sed -n "s|^\*ImageableArea $format[/:].*\"\(.*\)\"|\1|p" "$ppd")
read -r _ hoehe < <(sed -n "s|^\*PaperDimension $format[/:].*\"\(.*\)\"|\1|p" "$ppd")

# Rendered at six times the screen's 96 dpi, so that poppler does not smooth
# the image, each screen pixel is six by six rendered pixels. The whole page
# at 96 dpi shows that nothing else is on it.
aufloesung=576
ecke_x=$(awk -v p="$llx" -v r=$aufloesung 'BEGIN { printf "%d", p * r / 72 + 0.5 }')
ecke_y=$(awk -v h="$hoehe" -v p="$ury" -v r=$aufloesung 'BEGIN { printf "%d", (h - p) * r / 72 + 0.5 }')
passt() {
    local ist=$1 soll=$2
    ((ist - soll <= 1 && soll - ist <= 1))
}
# Renders the page of $pdf into $arbeit/seite.png and checks that the card,
# 379 by 265 screen pixels, begins 32 screen pixels from the corner and that
# nothing else is on the page; sets kx and ky.
pruefe_lage() {
    local inhalt karte kb kh ib ih ix iy
    pdftoppm -r 96 -singlefile -png "$pdf" "$arbeit/seite96"
    inhalt=$(convert "$arbeit/seite96.png" -format '%@' info:)
    pdftoppm -r $aufloesung -x "$ecke_x" -y "$ecke_y" -W $((411 * 6 + 60)) -H $((297 * 6 + 60)) \
        -singlefile -png "$pdf" "$arbeit/seite"
    karte=$(convert "$arbeit/seite.png" -format '%@' info:)
    read -r kb kh kx ky < <(sed 's/[x+]/ /g' <<<"$karte")
    if ! passt "$kx" 192 || ! passt "$ky" 192 || ! passt "$kb" $((379 * 6)) ||
        ! passt "$kh" $((265 * 6)); then
        echo "Die Karte liegt auf der Seite bei $karte statt bei 2274x1590+192+192 (576 dpi," \
            "ab der Ecke des Druckbereichs)$1" >&2
        exit 1
    fi
    read -r ib ih ix iy < <(sed 's/[x+]/ /g' <<<"$inhalt")
    if ! passt "$ib" 379 || ! passt "$ih" 265 || ! passt "$ix" $((ecke_x / 6 + 32)) ||
        ! passt "$iy" $((ecke_y / 6 + 32)); then
        echo "Auf der Seite ist mehr als die Karte: $inhalt bei 96 dpi$1" >&2
        exit 1
    fi
}
pruefe_lage ""
convert "$arbeit/seite.png" -crop "$((411 * 6))x$((297 * 6))+$((kx - 192))+$((ky - 192))" \
    +repage -sample 411x297 -alpha off "$arbeit/ist.png"
if [[ $(abweichung "$arbeit/ist.png" "$arbeit/soll.png") != 0 ]]; then
    echo "Die gedruckte Seite weicht in $(abweichung "$arbeit/ist.png" "$arbeit/soll.png")" \
        "Pixeln von der Karte mit ihrem Rand ab" >&2
    exit 1
fi
beende_fenster

# On a desktop scaled to twice its size the page is the same, the card not
# doubled. The keys reach "Drucken" wherever the scaled window puts it: from
# the edit field, which has the focus at start, past "Zeichnen".
pdf_dateien >"$arbeit/vorher"
starte_fenster QT_SCALE_FACTOR=2
xdotool key Tab Tab space
warte_auf_seite
pruefe_lage " bei QT_SCALE_FACTOR=2"
beende_fenster

# Strg+P in another tense: the job bears the card's title, and for a few
# seconds a line below the card says that it went to the printer.
statuszeile_zeigt_text() {
    import -window root "$arbeit/bildschirm.png"
    [[ $(convert "$arbeit/bildschirm.png" -crop "379x14+$((links + 14))+$((oben + 322))" \
        -format %k info:) -gt 1 ]]
}
# The name of the print job whose PDF file is $pdf, as the print server
# keeps it; cups-pdf puts the job's number into the file name.
auftragsname() {
    local nummer server
    nummer=$(sed -n 's/.*job_\([0-9]\+\).*/\1/p' <<<"$(basename "$pdf")")
    server=$(lpstat -H)
    cat >"$arbeit/auftrag.test" <<'TEST'
{
    OPERATION Get-Job-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri job-uri $uri
    ATTR name requesting-user-name $user
    ATTR keyword requested-attributes job-name
}
TEST
    ipptool -tv "ipp://${server//\//%2F}/jobs/$nummer" "$arbeit/auftrag.test" |
        sed -n 's/^ *job-name ([^)]*) = //p'
}
pdf_dateien >"$arbeit/vorher"
starte_fenster
im_menue c
xdotool type --delay 20 "aller gehen"
xdotool key Return ctrl+p
warte_auf_seite
titel=$(auftragsname)
if [[ $titel != "aller gehen (Passé composé)" ]]; then
    echo "Der Druckauftrag heißt \"$titel\" statt \"aller gehen (Passé composé)\"" >&2
    exit 1
fi
if ! warte_auf statuszeile_zeigt_text; then
    echo "Keine Zeile unter der Karte, dass sie gedruckt wurde" >&2
    exit 1
fi
if ! wartezeit=15 warte_auf eval '! statuszeile_zeigt_text'; then
    echo "Die Zeile unter der Karte bleibt stehen" >&2
    exit 1
fi
beende_fenster

# The error box with the program's title comes up; after Enter the program
# goes on.
pruefe_fehlerbox() {
    if ! warte_auf fenster_von '^Tormelin$' >/dev/null; then
        echo "Keine Fehlerbox mit dem Titel \"Tormelin\" $1" >&2
        exit 1
    fi
    local box
    box=$(fenster_von '^Tormelin$')
    xdotool windowfocus --sync "$box" key Return
    geschlossen() {
        ! fenster_von '^Tormelin$' >/dev/null
    }
    warte_auf geschlossen
    if ! kill -0 "$pid" 2>/dev/null || [[ -z $(fenster_von '^Tormelin - Quendoria 2\.0$') ]]; then
        echo "Nach der Fehlerbox $1 läuft Tormelin nicht weiter" >&2
        exit 1
    fi
}

# A printer that refuses jobs, this test's own queue and the default printer
# of this program only; stopped, so that nothing would come out of it.
warteschlange=Tormelin-Abgelehnt-$$
lpadmin -p "$warteschlange" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
trap 'lpadmin -x "$warteschlange"; aufraeumen' EXIT
cupsdisable "$warteschlange"
cupsreject "$warteschlange"
starte_fenster PRINTER="$warteschlange"
klicke_drucken
pruefe_fehlerbox "bei einem Drucker, der keine Aufträge annimmt,"
beende_fenster

# Without a print server there is no default printer.
starte_fenster CUPS_SERVER="$arbeit/kein-druckserver.sock"
klicke_drucken
pruefe_fehlerbox "ohne Standarddrucker"
echo "Eine Seite mit der Karte und ihrem Rand gedruckt, der Auftrag nach der Karte benannt;" \
    "bei einem Drucker, der keine Aufträge annimmt, und ohne Standarddrucker die Fehlerbox"
