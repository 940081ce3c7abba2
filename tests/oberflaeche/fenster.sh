# Shared by the end-to-end tests of the window; sourced, with `programm` set
# to the built program. Skips the test without an X server, and provides a
# work folder that goes at the end, waiting on a condition, a window manager,
# and starting and ending the program.

if [[ -z ${DISPLAY:-} ]]; then
    echo "Übersprungen: DISPLAY ist nicht gesetzt (eval \"\$(scripts/testdienste start)\")"
    exit 77
fi
# xdotool turns characters into key presses through the locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

arbeit=$(mktemp -d)
pid=
aufraeumen() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# Waits until a command succeeds, at most `wartezeit` seconds (default 10).
warte_auf() {
    local frist=$((SECONDS + ${wartezeit:-10}))
    while ((SECONDS < frist)); do
        "$@" && return 0
        sleep 0.1
    done
    echo "Zeitüberschreitung beim Warten auf: $*" >&2
    return 1
}

# An X server of its own with the window manager openbox, as on a desktop,
# for the rest of the test, its screen 1280x1024 or as large as the argument
# says; skips the test without openbox. The window manager changes how the
# server hands out the keyboard, and the other tests expect none on the
# shared server.
mit_fenstermanager() {
    if ! command -v openbox >/dev/null; then
        echo "Übersprungen: openbox fehlt (scripts/abhaengigkeiten test)"
        exit 77
    fi
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -dpi 96 -noreset -nolisten tcp \
        3>"$arbeit/anzeige" >"$arbeit/xvfb.log" 2>&1 &
    xvfb=$!
    openbox=
    trap '[[ -n $openbox ]] && kill "$openbox"; kill "$xvfb"; aufraeumen' EXIT
    warte_auf grep -qx '[0-9]\+' "$arbeit/anzeige"
    export DISPLAY=:$(<"$arbeit/anzeige")
    openbox >"$arbeit/openbox.log" 2>&1 &
    openbox=$!
    verwaltet() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    warte_auf verwaltet
}

# The window of this run's program named by the pattern, if it has one.
fenster_von() {
    local id
    id=$(xdotool search --all --pid "$pid" --name "$1" 2>/dev/null | head -n 1 || true)
    [[ -n $id ]] && echo "$id"
}

# Waits for the dialog or window of that title, focuses it and types keys.
in_fenster() {
    local titel=$1
    shift
    wartezeit=20 warte_auf fenster_von "$titel" >/dev/null
    xdotool windowfocus --sync "$(fenster_von "$titel")" "$@"
}

# The screen position and size of a window, without the frame that a window
# manager puts around it: sets x, y, breite and hoehe. (xdotool would count
# such a frame twice.)
lage() {
    eval "$(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { print "x=" $NF }
        /Absolute upper-left Y:/ { print "y=" $NF }
        /Width:/ { print "breite=" $NF }
        /Height:/ { print "hoehe=" $NF }')"
}

# Starts the program, with the environment assignments given and the
# arguments in the array `argumente`, and waits for its main window: sets
# pid, fenster, and links and oben, the screen position of the client area
# below the menu bar.
argumente=()
starte_fenster() {
    env "$@" "$programm" "${argumente[@]}" &
    pid=$!
    local x y breite hoehe
    wartezeit=20 warte_auf fenster_von '^Tormelin - Quendoria 2\.0$' >/dev/null
    fenster=$(fenster_von '^Tormelin - Quendoria 2\.0$')
    lage "$fenster"
    # The client area is 414 by 383 pixels.
    links=$x
    oben=$((y + hoehe - 383))
    xdotool windowfocus --sync "$fenster"
}

# Keys for the menu that the first key opens, once it shows: one more window
# of the program; typing goes on once it has gone. im_menue: the menu
# "Zeitform".
sichtbare_fenster() {
    xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}
im_aufklappmenue() {
    local vorher
    vorher=$(sichtbare_fenster)
    xdotool key --clearmodifiers "$1"
    warte_auf eval '(($(sichtbare_fenster) > vorher))'
    xdotool key "${@:2}"
    warte_auf eval '(($(sichtbare_fenster) == vorher))'
}
im_menue() {
    im_aufklappmenue alt+z "$@"
}

# The card as the screen shows it now, into a PNG file.
bildschirmkarte() {
    import -window root "$arbeit/bildschirm.png"
    convert "$arbeit/bildschirm.png" -crop "379x265+$((links + 14))+$((oben + 56))" +repage \
        -alpha off "$1"
}

# Whether the line below the card shows any text.
hinweiszeile_beschrieben() {
    import -window root "$arbeit/bildschirm.png"
    (($(convert "$arbeit/bildschirm.png" -crop "379x14+$((links + 14))+$((oben + 322))" +repage \
        -alpha off -format %k info:) > 1))
}

# The number of pixels in which two pictures differ.
abweichung() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

beende_fenster() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# Whether the screen shows the card of $arbeit/soll.png, pixel for pixel.
karte_stimmt() {
    bildschirmkarte "$arbeit/ist.png"
    [[ $(abweichung "$arbeit/ist.png" "$arbeit/soll.png") == 0 ]]
}

# Waits until the screen shows the card of $arbeit/soll.png; else says what
# is wrong, with the number of pixels that differ, and ends the test.
karte_erwartet() {
    if ! warte_auf karte_stimmt; then
        echo "$1; abweichende Pixel: $(abweichung "$arbeit/ist.png" "$arbeit/soll.png")" >&2
        exit 1
    fi
}

# Skips a test that prints when no print server runs for it.
braucht_druckserver() {
    if [[ -z ${TORMELIN_PDF_ORDNER:-} ]]; then
        echo "Übersprungen: kein Druckserver (eval \"\$(scripts/testdienste start)\")"
        exit 77
    fi
}

# The PDF files that the print server has written; the new ones since
# `pdf_dateien >"$arbeit/vorher"`; and whether a print has arrived whole.
pdf_dateien() {
    ls "$TORMELIN_PDF_ORDNER" 2>/dev/null | grep '\.pdf$' | sort || true
}
neue_pdf() {
    comm -13 "$arbeit/vorher" <(pdf_dateien)
}
gedruckt() {
    [[ -n $(neue_pdf) && -z $(lpstat -o) ]]
}
