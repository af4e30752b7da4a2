#!/usr/bin/env bash
# The Windows build under Wine with its settings file held open by another program (hold_file.exe,
# as a cloud client or a virus scanner holds a file it has just seen change), at the start and at
# "назад", without sharing and sharing reading. Let go a moment after the program first finds
# the file refused, it is waited for: the start goes on, the save is made. Held for longer, the
# program fails as it does with any refusal: at the start the "Error" box and exit code 217 with
# the cause on standard error, at "назад" its error box; and the file stays as it was.
# Usage: held_file_test.sh WINE_RUN CALCDESK_EXE HOLD_FILE_EXE SETTINGS_FILE
# Makes a prefix of its own on a display of its own (keys and the clipboard are its alone).
set -u
run=$(realpath "$1")
exe=$(realpath "$2")
hold=$(realpath "$3")
settings=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/windows/wine.sh"
source "$here/../support/check.sh"
source "$here/../support/wine_program.sh"
source "$here/window_reading.sh"
TMP=$(mktemp -d)
trap 'stop_wine; rm -rf "$TMP"' EXIT
unset DISPLAY
start_wine "$TMP/prefix" || exit 1
wineserver -p
wine_system cmd /c exit </dev/null >/dev/null 2>&1
# The program's file calls are traced on its standard error, so that the holder can let go just
# after the program's first try of the step that the holder refuses.
export WINEDEBUG=-all,trace+file
READ_OPEN='trace:file:CreateFileW L"65535.dll" GENERIC_READ'
REPLACE='trace:file:MoveFileWithProgressW'

# hold_file FILE SHARING STEM: starts hold_file.exe on FILE and waits until it holds it; sets
# HOLDER and LET_GO (STEM.let-go, the file whose making lets it go; its output is STEM.holder).
hold_file() {
    LET_GO=$3.let-go
    rm -f "$LET_GO"
    wine "$hold" "$(windows_path "$1")" "$2" "$(windows_path "$(dirname "$3")")\\$(basename "$LET_GO")" \
        >"$3.holder" 2>&1 </dev/null &
    HOLDER=$!
    STARTED_PIDS+=("$HOLDER")
    within 30 grep -qs '^holding' "$3.holder" || {
        sed 's/^/    hold_file: /' "$3.holder"
        check "the file held" holding "not held"
    }
}
# let_go: lets the holder go and waits for it to end.
let_go() {
    touch "$LET_GO"
    wait_exit "$HOLDER" 20
    check "$1: the holder let go" yes "$(grep -q '^let go' "${LET_GO%.let-go}.holder" && echo yes || echo no)"
}
# let_go_after ERR FROM PATTERN: in the background, lets the holder go 0.3 s after PATTERN shows
# in ERR after its line FROM (or after 30 s if it never does).
let_go_after() {
    (
        within 30 _traced "$1" "$2" "$3"
        sleep 0.3
        touch "$LET_GO"
    ) &
}
_traced() { tail -n "+$(($2 + 1))" "$1" | grep -qF "$3"; }
# tries ERR FROM PATTERN: how often PATTERN shows in ERR after its line FROM.
tries() { tail -n "+$(($2 + 1))" "$1" | grep -cF "$3"; }
# tried_again NAME ERR FROM PATTERN: the step was refused while the file was held and then tried
# again: the holder lets go only after the first try.
tried_again() {
    check "$1: tried again" yes "$([ "$(tries "$2" "$3" "$4")" -gt 1 ] && echo yes || echo no)"
}
lines() { wc -l <"$1" 2>/dev/null || echo 0; }
unchanged() { [ "$(md5sum <"$1")" = "$2" ] && echo yes || echo no; }

# end_failed_start: closes the "Error" box of the start APP with Enter, or waits for APP to end
# if there is none; sets SHOWN to whether there was one, and STATUS to APP's exit code.
end_failed_start() {
    local box
    box=$(wait_for_named_window "Error" "$APP") || box=""
    SHOWN=no
    if [ -n "$box" ]; then
        SHOWN=yes
        close_by Return "$box" "$exe" "$APP"
    else
        wait_exit "$APP" 30
    fi
}

# at_start NAME SHARING MOMENT STEP CAUSE: the program started while hold_file holds its file;
# MOMENT "yes" lets go once the program has tried STEP, else the file is held to the end. CAUSE
# is the failure's text on standard error, empty for a start that goes on.
at_start() {
    local name=$1 work="$TMP/$1"
    mkdir "$work"
    cp "$settings" "$work/65535.dll"
    local before
    before=$(md5sum <"$work/65535.dll")
    hold_file "$work/65535.dll" "$2" "$work"
    [ "$3" = yes ] && let_go_after "$work.err" 0 "$4"
    (cd "$work" && exec "$run" "$exe" 2>"$work.err") &
    APP=$!
    STARTED_PIDS+=("$APP")
    if [ -z "$5" ]; then
        WIN=$(wait_for_named_window "Калькулятор" "$APP") || WIN=""
        check "$name: the window" yes "$([ -n "$WIN" ] && echo yes || echo no)"
        check "$name: rewritten: line 1" "20 9 17 10 11 12" \
            "$(head -n 1 "$work/65535.dll" | tr -d '\r')"
        check "$name: rewritten: size" 3852 "$(stat -c %s "$work/65535.dll")"
        tried_again "$name" "$work.err" 0 "$4"
        if [ -n "$WIN" ]; then
            close_by alt+F4 "$WIN" "$exe" "$APP"
        else
            end_failed_start
        fi
        check "$name: exit code" 0 "$STATUS"
    else
        end_failed_start
        check "$name: the Error box" yes "$SHOWN"
        check "$name: exit code" 217 "$STATUS"
        check "$name: cause on standard error" yes \
            "$(grep -Eq "^Runtime error 217 at [0-9A-F]{8}: .*65535\\.dll: $5" "$work.err" &&
                echo yes || echo no)"
        check "$name: the file as it was" yes "$(unchanged "$work/65535.dll" "$before")"
    fi
    let_go "$name"
    check "$name: nothing else in the folder" "65535.dll" "$(ls -A "$work")"
}

at_start start.none.moment none yes "$READ_OPEN" ""
at_start start.none.held none no "" "I/O error 32"
at_start start.read.moment read yes "$REPLACE" ""
at_start start.read.held read no "" "File access denied"

# At "назад": one run of the program; the colour settings are opened from the menu ("Окраска"
# has the focus there, Space opens them with the focus in "Окно 1", six Tabs on is "назад").
mkdir "$TMP/back"
FILE=$TMP/back/65535.dll
cp "$settings" "$FILE"
start_program "$TMP/back" "$run" "$exe" || exit 1
check "назад: window at start" 41x201 "$(wait_for_client "$WIN" 41x201)"
check "назад: the menu" 161x201 "$(panel_key alt+5 161x201)"

# at_back NAME SHARING MOMENT: "назад" while hold_file holds the file; MOMENT "yes" lets go once
# the program has tried to put the new file in place, else it is held until the error box shows.
at_back() {
    local name=$1
    check "$name: colour settings open" 193x201 "$(panel_key space 193x201)"
    local before
    before=$(md5sum <"$FILE")
    hold_file "$FILE" "$2" "$TMP/$name"
    local from
    from=$(lines "$TMP/back.err")
    [ "$3" = yes ] && let_go_after "$TMP/back.err" "$from" "$REPLACE"
    xdotool key --delay 80 Tab Tab Tab Tab Tab Tab space
    check "$name: colour settings closed" 161x201 "$(wait_for_client "$WIN" 161x201)"
    if [ "$3" = yes ]; then
        wait_for_change "$FILE" "$before"
        check "$name: saved" no "$(unchanged "$FILE" "$before")"
        check "$name: saved: line 1" "20 9 17 10 11 12" "$(head -n 1 "$FILE" | tr -d '\r')"
        check "$name: saved: size" 3852 "$(stat -c %s "$FILE")"
        no_error_box "$name"
        tried_again "$name" "$TMP/back.err" "$from" "$REPLACE"
    else
        check_error_box "$name" "File access denied."
        check "$name: the file as it was" yes "$(unchanged "$FILE" "$before")"
    fi
    let_go "$name"
    check "$name: nothing else in the folder" "65535.dll" "$(ls -A "$TMP/back")"
}

at_back назад.none.moment none yes
at_back назад.none.held none no
at_back назад.read.moment read yes
at_back назад.read.held read no

close_by alt+F4 "$WIN" "$exe" "$APP"
check "назад: closed by Alt+F4: exit code" 0 "$STATUS"
finish windows.held_file
