#!/usr/bin/env bash
# The Windows build under Wine: a start in a folder with a settings file (the window, the file
# rewritten as CR LF text, Alt+F4, exit code 0), and a start without a settings file (the "Error"
# box, exit code 217). The exit code is the program's Windows one, read by wait_for_exit.exe. The keyboard run through every mode is keyboard_test.sh.
# Usage: program_test.sh WINE_RUN CALCDESK_EXE SETTINGS_FILE
# Runs in the Wine prefix and on the display of its environment (WINEPREFIX, DISPLAY), as
# scripts/windows/test.sh sets them.
set -u
run=$(realpath "$1")
exe=$(realpath "$2")
settings=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
source "$here/../support/check.sh"
source "$here/../support/wine_program.sh"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"' EXIT

start() {  # start FOLDER: starts the program in FOLDER; sets APP
    (cd "$1" && exec "$run" "$exe" 2>"$1.err") &
    APP=$!
    STARTED_PIDS+=("$APP")
}

# A good start rewrites the file at once.
mkdir "$tmp/good"
cp "$settings" "$tmp/good/65535.dll"
start "$tmp/good"
win=$(wait_for_named_window "Калькулятор" "$APP") || {
    sed 's/^/    stderr: /' "$tmp/good.err"
    echo "FAILED: no window appeared"
    exit 1
}
file=$tmp/good/65535.dll
check "window at start" 41x201 "$(wait_for_client "$win" 41x201)"
check "rewritten at start: size" 3852 "$(stat -c %s "$file")"
check "rewritten at start: CR LF lines" yes "$(crlf_lines "$file")"
check "rewritten at start: line 1" "20 9 17 10 11 12" "$(head -n 1 "$file" | tr -d '\r')"

# Alt+F4 closes the window and ends the program with exit code 0. (Without a window manager the
# window takes keys only once it has the input focus.)
close_by alt+F4 "$win" "$exe" "$APP"
check "closed by Alt+F4: exit code" 0 "$STATUS"

# Without a settings file: the "Error" box alone; Enter closes it and the status is 217.
mkdir "$tmp/missing"
start "$tmp/missing"
box=$(wait_for_named_window "Error" "$APP") || box=""
check "missing file: the Error box" yes "$([ -n "$box" ] && echo yes || echo no)"
if [ -n "$box" ]; then
    check "missing file: no main window" "" \
        "$(xdotool search --all --onlyvisible --pid "$APP" --name '^Калькулятор$' 2>/dev/null)"
    close_by Return "$box" "$exe" "$APP"
else
    wait_exit "$APP" 30
fi
check "missing file: exit code" 217 "$STATUS"
check "missing file: cause on standard error" yes \
    "$(grep -Eq '^Runtime error 217 at [0-9A-F]{8}: .*65535\.dll: File not found' \
        "$tmp/missing.err" && echo yes || echo no)"
check "missing file: nothing created" "" "$(ls -A "$tmp/missing")"

finish windows.program
