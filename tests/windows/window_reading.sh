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
    focus "$WIN"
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
    focus "$box"
    xdotool key ctrl+c
    sleep 0.5
    check "$1: no error box before it" "" "$(clipboard | sed -n 4p)"
    xdotool key Return
    within 10 _no_box
    focus "$WIN"
    return 1
}

# check_copied NAME EXPECTED KEY...: presses the keys (which copy something) and checks that the
# clipboard then holds EXPECTED, waiting up to 5 s for Wine to hand it over, and pressing them
# again (twice at most) if it does not. The clipboard must not hold EXPECTED before: a copy that
# did nothing would pass unseen.
check_copied() {
    local name=$1 expected=$2
    shift 2
    _copied "$name" "$expected" "$*" "$*"
}

# check_field NAME EXPECTED KEY...: the keys move the focus to a field (Tab and Shift+Tab select
# its whole text); its context menu's "Copy", opened with the Menu key, copies it. (The fields
# outside the calculator take no Ctrl+C: their filters discard control characters.) The moves
# are pressed once; the menu's keys again if nothing was copied, after an Escape that closes a
# menu left open (the fields discard an Escape).
check_field() {
    local name=$1 expected=$2
    shift 2
    _copied "$name" "$expected" "$* Menu c" "Escape Menu c"
}

# _copied NAME EXPECTED KEYS AGAIN: what check_copied and check_field share.
_copied() {
    local name=$1 expected=$2 i keys
    no_error_box "$name" || return
    if [ "$(clipboard)" = "$expected" ]; then
        check "$name: the clipboard held something else before" "not '$expected'" "$expected"
        return
    fi
    COPIED=
    keys=$3
    for ((i = 0; i < 3; i++)); do
        [ "$i" -eq 0 ] || { focus "$WIN" || break; keys=$4; }
        # shellcheck disable=SC2086
        xdotool key --delay 80 $keys
        within 5 _clipboard_is "$expected" && break
    done
    check "$name" "$expected" "$COPIED"
}
_clipboard_is() {
    COPIED=$(clipboard)
    [ "$COPIED" = "$1" ]
}
_no_box() { [ -z "$(error_box)" ]; }

# offer_clipboard TEXT: puts TEXT on the clipboard, as a user's copy from another program would;
# its owner (xclip) serves it until something else is copied. Its log, in OFFER_LOG, counts the
# requests it has served (see pasted_offer).
offer_clipboard() {
    OFFER_LOG=$(mktemp)
    # It ends once Wine takes the clipboard over, or with the display: nothing else ends it.
    printf '%s' "$1" | xclip -quiet -i -selection clipboard >"$OFFER_LOG" 2>&1 &
    # It owns the selection once it waits for the first request.
    within 10 grep -q 'request number 1' "$OFFER_LOG"
}

# pasted_offer NAME: after a paste of the last offer, waits up to 10 s for the paste to have taken
# the offered text: the program asks Wine for it, and Wine asks the offer's owner. A paste that
# took anything else (what Wine had on its clipboard before, if it had not yet seen the offer) or
# nothing would let every key after it work on a wrong text.
pasted_offer() {
    within 10 grep -q 'request number 2' "$OFFER_LOG" ||
        check "$1: the paste took the offered text" taken "not asked for"
    rm -f "$OFFER_LOG"
}

# paste_by_menu NAME: pastes the last offer into the focused field through its context menu (the
# Menu key, then "Paste" by its key P), and waits up to 10 s until the menu has been shown and
# hidden again. Keys that come while the menu is open go to the menu (a Tab moves in it), so the
# keys after a paste may follow only once it is hidden; the program hides it before it pastes.
# The menu is a window of its own on the display (override-redirect, as every Qt popup under
# Wine), which xev sees mapped and unmapped on the root window: told by the display's own events,
# it cannot be missed however short it is. The pointer is moved off the window first, so that no
# tooltip (the other such window) can open meanwhile. A P that reached the program before its
# menu took keys went to the field, whose filter drops it: P is pressed again if the menu is still
# open after 10 s.
paste_by_menu() {
    local log watcher corner
    log=$(mktemp)
    xev -root -event substructure -event property >"$log" 2>&1 &
    watcher=$!
    STARTED_PIDS+=("$watcher")
    if within 10 _watching "$log"; then
        read -ra corner < <(xdotool getdisplaygeometry | awk '{ print $1 - 1, $2 - 1 }')
        xdotool mousemove "${corner[@]}"
        xdotool key --delay 80 Menu p
        within 10 _menu_is hidden "$log" ||
            { _menu_is shown "$log" && xdotool key p && within 20 _menu_is hidden "$log"; }
    fi
    kill "$watcher" 2>/dev/null
    wait "$watcher" 2>/dev/null
    forget_started "$watcher"
    check "$1: the context menu shown and hidden" hidden "$(_menu_state "$log")"
    rm -f "$log"
    pasted_offer "$1"
}
# _menu_state XEV_LOG: "not watched", "not shown", "shown" or "hidden": the first override-redirect
# window that xev saw mapped, and whether it was unmapped or destroyed after.
_menu_state() {
    awk 'BEGIN { RS = ""; state = "not watched" }
        /^PropertyNotify/ && state == "not watched" { state = "not shown" }
        /^MapNotify/ && / override YES/ && state == "not shown" {
            menu = window(); state = "shown" }
        /^(UnmapNotify|DestroyNotify)/ && state == "shown" && window() == menu { state = "hidden" }
        # The window an event is about: the second "window" named (the first is the root).
        function window(  w) { split($0, w, "window "); sub(/[^0-9a-fx].*/, "", w[3]); return w[3] }
        END { print state }' "$1"
}
# _watching XEV_LOG: changes a property of the root window; true once xev has seen a change, so
# that it sees every window mapped after.
_watching() {
    xprop -root -f _CALCDESK_WATCHED 8s -set _CALCDESK_WATCHED yes
    [ "$(_menu_state "$1")" != "not watched" ]
}
_menu_is() { [ "$(_menu_state "$2")" = "$1" ]; }

# check_error_box NAME TEXT: the program's error box ("Фунты->Килограммы") with TEXT, copied with
# Ctrl+C, then closed with Enter; the main window has the focus again.
check_error_box() {
    BOX=
    within 10 _box_shown
    if [ -z "$BOX" ]; then
        check "$1: the error box" shown "none"
        return
    fi
    focus "$BOX"
    # The copy is a frame of dashed lines around the title, the text and the buttons. Ctrl+C is
    # pressed again until the copy is there.
    BOX_TEXT=
    within 10 _box_copied "Фунты->Килограммы|$2|"
    check "$1: the error box" "Фунты->Килограммы|$2|" "$BOX_TEXT"
    WIN_BEFORE=$WIN WIN=$BOX
    keys_until 3 10 Return _no_box
    WIN=$WIN_BEFORE
    focus "$WIN"
}
_box_shown() {
    BOX=$(error_box)
    [ -n "$BOX" ]
}
_box_copied() {
    xdotool key ctrl+c
    sleep 0.1
    BOX_TEXT=$(clipboard | sed -n '2p;4p' | tr '\n' '|')
    [ "$BOX_TEXT" = "$1" ]
}

# check_picture NAME REFERENCE GEOMETRY: the part GEOMETRY (WxH+X+Y) of the main window looks
# exactly like the picture REFERENCE, within 5 s. What it looked like instead is kept in
# $PICTURES_OUT (if set) under REFERENCE's name, for a person to look at.
check_picture() {
    local name=$1 reference=$2 geometry=$3
    no_error_box "$name" || return
    [ -f "$reference" ] || echo "    no picture $reference: none for this Qt, Wine and font" \
        "(tests/windows/CMakeLists.txt)"
    GRAB=$(mktemp --suffix .png)
    DIFFERING=
    within 5 _looks_like "$reference" "$geometry"
    if [ "$DIFFERING" != 0 ] && [ -n "${PICTURES_OUT:-}" ]; then
        mkdir -p "$PICTURES_OUT"
        cp "$GRAB" "$PICTURES_OUT/$(basename "$reference")"
        echo "    what it looked like: $PICTURES_OUT/$(basename "$reference")"
    fi
    rm -f "$GRAB"
    check "$name: pixels unlike $(basename "$reference")" 0 "$DIFFERING"
}
_looks_like() {
    import -window "$WIN" -crop "$2" +repage "$GRAB" 2>/dev/null
    DIFFERING=$(compare -metric AE "$1" "$GRAB" null: 2>&1)
    [ "$DIFFERING" = 0 ]
}

# check_picture_differs NAME REFERENCE GEOMETRY: the part GEOMETRY of the main window comes to
# differ from REFERENCE within 5 s (a label a character off: "x1=1;x2=3." against "x1=1;x2=2."
# is 9 pixels at 11 px), so that check_picture would fail on it. Prints the number of pixels that
# differ.
check_picture_differs() {
    local name=$1 reference=$2 geometry=$3
    no_error_box "$name" || return
    GRAB=$(mktemp --suffix .png)
    DIFFERING=
    within 5 _differs "$reference" "$geometry"
    rm -f "$GRAB"
    echo "    pixels unlike $(basename "$reference"): $DIFFERING"
    check "$name: told apart from $(basename "$reference")" yes \
        "$([[ $DIFFERING =~ ^[0-9]+$ ]] && [ "$DIFFERING" -gt 0 ] && echo yes || echo "no: $DIFFERING")"
}
_differs() { ! _looks_like "$@"; }
