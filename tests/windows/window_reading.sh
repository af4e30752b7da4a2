# shellcheck shell=bash
# Shared by the Wine tests that drive the program's window as a user does and read back what it
# shows: entries and fields through the clipboard (Wine bridges the Windows clipboard to the X
# one), the error box through Ctrl+C (QMessageBox on Windows answers it with its title, text and
# buttons), and a label that no user can copy by its picture. Source it after
# scripts/windows/wine.sh, tests/support/check.sh and tests/support/wine_program.sh.

# start_program FOLDER RUN EXE: starts EXE through RUN in FOLDER (its standard error in
# FOLDER.err); sets APP and WIN (the main window, "Калькулятор"), or fails.
start_program() {
    (cd "$1" && exec "$2" "$3" 2>"$1.err") &
    APP=$!
    STARTED_PIDS+=("$APP")
    WIN=$(wait_for_named_window "Калькулятор" "$APP") || {
        sed 's/^/    stderr: /' "$1.err" | tail -n 30
        echo "FAILED: no window appeared"
        return 1
    }
    # Without a window manager the window takes keys only once it has the input focus.
    xdotool windowfocus --sync "$WIN"
}

clipboard() { xclip -o -selection clipboard 2>/dev/null; }

error_box() {
    xdotool search --all --onlyvisible --pid "$APP" --name '^Фунты->Килограммы$' 2>/dev/null |
        head -n 1
}

# no_error_box NAME: fails if an error box is open that no step expected (it would take every key
# after it), and closes it.
no_error_box() {
    local box
    box=$(error_box)
    [ -z "$box" ] && return 0
    xdotool windowfocus --sync "$box"
    xdotool key ctrl+c
    sleep 0.5
    check "$1: no error box before it" "" "$(clipboard | sed -n 4p)"
    xdotool key Return
    sleep 0.5
    xdotool windowfocus --sync "$WIN"
    return 1
}

# check_copied NAME EXPECTED KEY...: presses the keys (which copy something) and checks that the
# clipboard then holds EXPECTED, waiting up to 5 s for Wine to hand it over. The clipboard must
# not hold EXPECTED before: a copy that did nothing would pass unseen.
check_copied() {
    local name=$1 expected=$2 i text
    shift 2
    no_error_box "$name" || return
    if [ "$(clipboard)" = "$expected" ]; then
        check "$name: the clipboard held something else before" "not '$expected'" "$expected"
        return
    fi
    xdotool key --delay 80 "$@"
    for i in $(seq 1 50); do
        text=$(clipboard)
        [ "$text" = "$expected" ] && break
        sleep 0.1
    done
    check "$name" "$expected" "$text"
}

# check_field NAME EXPECTED KEY...: the keys move the focus to a field (Tab and Shift+Tab select
# its whole text); its context menu's "Copy", opened with the Menu key, copies it. (The fields
# outside the calculator take no Ctrl+C: their filters discard control characters.)
check_field() {
    local name=$1 expected=$2
    shift 2
    check_copied "$name" "$expected" "$@" Menu c
}

# offer_clipboard TEXT: puts TEXT on the clipboard, as a user's copy from another program would;
# its owner (xclip) serves it until something else is copied.
offer_clipboard() {
    local out i
    out=$(mktemp)
    # It ends once Wine takes the clipboard over, or with the display: nothing else ends it.
    printf '%s' "$1" | xclip -quiet -i -selection clipboard >"$out" 2>&1 &
    # It owns the selection once it waits for the first request.
    for i in $(seq 1 100); do
        grep -q 'request number 1' "$out" && break
        sleep 0.05
    done
    rm -f "$out"
}

# check_error_box NAME TEXT: the program's error box ("Фунты->Килограммы") with TEXT, copied with
# Ctrl+C, then closed with Enter; the main window has the focus again.
check_error_box() {
    local box copied i
    for i in $(seq 1 100); do
        box=$(error_box)
        [ -n "$box" ] && break
        sleep 0.1
    done
    if [ -z "$box" ]; then
        check "$1: the error box" shown "none"
        return
    fi
    xdotool windowfocus --sync "$box"
    # The copy is a frame of dashed lines around the title, the text and the buttons.
    for i in $(seq 1 50); do
        xdotool key ctrl+c
        copied=$(clipboard | sed -n '2p;4p' | tr '\n' '|')
        [ "$copied" = "Фунты->Килограммы|$2|" ] && break
        sleep 0.1
    done
    check "$1: the error box" "Фунты->Килограммы|$2|" "$copied"
    xdotool key Return
    for i in $(seq 1 100); do
        [ -z "$(error_box)" ] && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$WIN"
}

# check_picture NAME REFERENCE GEOMETRY: the part GEOMETRY (WxH+X+Y) of the main window looks
# exactly like the picture REFERENCE, within 5 s. What it looked like instead is kept in
# $PICTURES_OUT (if set) under REFERENCE's name, for a person to look at.
check_picture() {
    local name=$1 reference=$2 geometry=$3 grab i differing
    no_error_box "$name" || return
    grab=$(mktemp --suffix .png)
    for i in $(seq 1 25); do
        import -window "$WIN" -crop "$geometry" +repage "$grab" 2>/dev/null
        differing=$(compare -metric AE "$reference" "$grab" null: 2>&1)
        [ "$differing" = 0 ] && break
        sleep 0.2
    done
    if [ "$differing" != 0 ] && [ -n "${PICTURES_OUT:-}" ]; then
        mkdir -p "$PICTURES_OUT"
        cp "$grab" "$PICTURES_OUT/$(basename "$reference")"
        echo "    what it looked like: $PICTURES_OUT/$(basename "$reference")"
    fi
    rm -f "$grab"
    check "$name: pixels unlike $(basename "$reference")" 0 "$differing"
}
