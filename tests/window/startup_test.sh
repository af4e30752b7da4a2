#!/usr/bin/env bash
# Real-window checks of start-up from the settings file and of the colour settings panel.
# Usage: startup_test.sh CALCDESK
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp"

source "$here/../support/check.sh"

line_regex='^Runtime error 217 at [0-9A-F]{8}: .*/65535\.dll: '

start_xvfb || exit 1

# A failed start: the "Error" box alone, closed with its OK button from the keyboard.
failed_start() {  # failed_start NAME CAUSE PREPARE...
    local name=$1 cause=$2
    shift 2
    local work="$tmp/$name"
    mkdir "$work"
    (cd "$work" && "$@")
    (cd "$work" && exec "$bin" 2>"$work.err") &
    local app=$!
    STARTED_PIDS+=("$app")
    local box
    box=$(wait_for_window "$app") || box=""
    if [ -z "$box" ]; then
        wait_exit "$app"
        sed 's/^/    stderr: /' "$work.err"
    fi
    check "$name: a box appears" yes "$([ -n "$box" ] && echo yes || echo no)"
    if [ -n "$box" ]; then
        check "$name: box caption" "Error" "$(xdotool getwindowname "$box")"
        check "$name: no main window" "" \
            "$(xdotool search --onlyvisible --name '^Калькулятор$' 2>/dev/null)"
        xdotool windowfocus --sync "$box" key Return
        wait_exit "$app"
    fi
    check "$name: exit status" 217 "$STATUS"
    check "$name: cause on standard error" yes \
        "$(grep -Eq "$line_regex$cause\$" "$work.err" && echo yes || echo no)"
}

failed_start missing "File not found" true
failed_start folder "File access denied" mkdir 65535.dll
failed_start invalid "Invalid numeric input" sh -c 'printf "20,9,17,10,11,12\r\n" >65535.dll'
# Only a regular file is a settings file: a FIFO nobody writes to and a link to an endless
# device end like a folder, at once (each wait above is bounded, so a program that hangs on
# them fails here), and stay as they were.
failed_start fifo "File access denied" mkfifo 65535.dll
failed_start zero "File access denied" ln -s /dev/zero 65535.dll
check "missing: nothing created" "" "$(ls -A "$tmp/missing")"
check "fifo: still the FIFO alone" "p 65535.dll" "$(find "$tmp/fifo" -mindepth 1 -printf '%y %P\n')"
check "zero: still the link alone" "l 65535.dll -> /dev/zero" \
    "$(find "$tmp/zero" -mindepth 1 -printf '%y %P -> %l\n')"
check "invalid: file untouched" "$(printf '20,9,17,10,11,12\r\n' | md5sum)" \
    "$(md5sum <"$tmp/invalid/65535.dll")"

# Where no box can be shown the program still ends at once with the same status.
mkdir "$tmp/nodisplay"
for setting in "DISPLAY=" "QT_QPA_PLATFORM=offscreen" "DISPLAY=:2147483646"; do
    (cd "$tmp/nodisplay" && exec env -u WAYLAND_DISPLAY "$setting" "$bin" 2>"$tmp/nodisplay.err") &
    app=$!
    STARTED_PIDS+=("$app")
    wait_exit "$app"
    check "$setting: exit status" 217 "$STATUS"
    check "$setting: cause on standard error" yes \
        "$(grep -Eq "${line_regex}File not found\$" "$tmp/nodisplay.err" && echo yes || echo no)"
done

# A good start rewrites the file at once; "назад" rewrites it again every time.
mkdir "$tmp/good"
printf '+20 9 017 10 11 12\r\n' >"$tmp/good/65535.dll"
(cd "$tmp/good" && exec "$bin") &
app=$!
STARTED_PIDS+=("$app")
win=$(wait_for_window "$app") || { echo "FAILED: no window appeared"; exit 1; }
check "window name" "Калькулятор" "$(xdotool getwindowname "$win")"
check "rewritten at start: size" 3852 "$(stat -c %s "$tmp/good/65535.dll")"
check "rewritten at start: line 1" "20 9 17 10 11 12" "$(head -n 1 "$tmp/good/65535.dll" | tr -d '\r')"

click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
click 20 180
check "menu panel" 161x201 "$(wait_for_size "$win" 161x201)"
click 100 28  # "Окраска"
check "colour panel open" 193x201 "$(wait_for_size "$win" 193x201)"
click 3 3  # the side bar is disabled
sleep 0.3
check "side bar ignores clicks" 193x201 "$(client_size "$win")"
before=$(md5sum <"$tmp/good/65535.dll")
click 40 152  # "назад"
check "colour panel closed" 161x201 "$(wait_for_size "$win" 161x201)"
# The panel is hidden before the file is saved, so the new size can show while the save (which
# waits on the disk) is still going on: wait up to 5 s for the file to be replaced.
replaced() { [ "$before" != "$(md5sum <"$tmp/good/65535.dll")" ]; }
within 5 replaced
check "saved by назад: new filler" yes \
    "$([ "$before" != "$(md5sum <"$tmp/good/65535.dll")" ] && echo yes || echo no)"
check "saved by назад: line 1" "20 9 17 10 11 12" "$(head -n 1 "$tmp/good/65535.dll" | tr -d '\r')"
click 3 3
check "side bar works again" 281x329 "$(wait_for_size "$win" 281x329)"

finish startup
