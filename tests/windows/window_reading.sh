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

# start_in_own_prefix SEPARATOR SETTINGS RUN EXE: starts EXE through RUN in a fresh prefix with
# the regional decimal separator SEPARATOR, on a display and clipboard of its own (nothing else
# running there takes the focus), in TMP/work with a copy of SETTINGS as its settings file (FILE);
# sets TMP, FILE, APP and WIN, and ends it all when the script exits; or fails.
start_in_own_prefix() {
    TMP=$(mktemp -d)
    trap 'stop_wine; rm -rf "$TMP"' EXIT
    unset DISPLAY
    start_wine "$TMP/prefix" 'HKCU\Control Panel\International' sDecimal REG_SZ "$1" || return 1
    mkdir "$TMP/work"
    FILE=$TMP/work/65535.dll
    cp "$2" "$FILE"
    start_program "$TMP/work" "$3" "$4"
}

# clipboard: prints the clipboard's text. A read is given 2 s: a request that its owner never
# answers (an owner that ends meanwhile, as the test's own offer does once Wine takes the
# clipboard over) would otherwise wait for ever.
clipboard() { timeout 2 xclip -o -selection clipboard 2>/dev/null; }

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
# its owner (xclip) serves it until something else is copied. Its log, in OFFER_LOG, counts the
# requests it has served (see pasted_offer).
offer_clipboard() {
    local i
    OFFER_LOG=$(mktemp)
    # It ends once Wine takes the clipboard over, or with the display: nothing else ends it.
    printf '%s' "$1" | xclip -quiet -i -selection clipboard >"$OFFER_LOG" 2>&1 &
    # It owns the selection once it waits for the first request.
    for i in $(seq 1 100); do
        grep -q 'request number 1' "$OFFER_LOG" && break
        sleep 0.05
    done
}

# pasted_offer NAME: after a paste of the last offer, waits up to 10 s for the paste to have taken
# the offered text: the program asks Wine for it, and Wine asks the offer's owner. A paste that
# took anything else (what Wine had on its clipboard before, if it had not yet seen the offer) or
# nothing would let every key after it work on a wrong text.
pasted_offer() {
    local i
    for i in $(seq 1 200); do
        grep -q 'request number 2' "$OFFER_LOG" && break
        sleep 0.05
    done
    grep -q 'request number 2' "$OFFER_LOG" ||
        check "$1: the paste took the offered text" taken "not asked for"
    rm -f "$OFFER_LOG"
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
