#!/usr/bin/env bash
# The Windows build under Wine with something under the settings file's name that is no file: a
# FIFO nobody writes to and a link to /dev/zero (what a Unix folder can hold there). Each ends at
# once like a folder of that name: the "Error" box, "File access denied", exit code 217 (the
# program's Windows one, read by wait_for_exit.exe), and the name is left as it was. Every wait
# is bounded, so a program that hangs fails the test.
# Usage: not_a_file_test.sh WINE_RUN CALCDESK_EXE
# Runs in the Wine prefix and on the display of its environment (WINEPREFIX, DISPLAY), as
# scripts/windows/test.sh sets them.
set -u
run=$(realpath "$1")
exe=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
source "$here/../support/check.sh"
source "$here/../support/wine_program.sh"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"' EXIT

refused() {  # refused NAME MAKE...: starts the program in a folder where MAKE put 65535.dll
    local name=$1 work="$tmp/$1"
    shift
    mkdir "$work"
    (cd "$work" && "$@")
    local before
    before=$(find "$work" -mindepth 1 -printf '%y %P -> %l\n')
    (cd "$work" && exec "$run" "$exe" 2>"$work.err") &
    local app=$!
    STARTED_PIDS+=("$app")
    local box
    box=$(wait_for_named_window "Error" "$app") || box=""
    check "$name: the Error box" yes "$([ -n "$box" ] && echo yes || echo no)"
    if [ -n "$box" ]; then
        close_by Return "$box" "$exe" "$app"
    else
        wait_exit "$app" 30
    fi
    check "$name: exit code" 217 "$STATUS"
    check "$name: cause on standard error" yes \
        "$(grep -Eq '^Runtime error 217 at [0-9A-F]{8}: .*65535\.dll: File access denied' \
            "$work.err" && echo yes || echo no)"
    check "$name: left as it was" "$before" "$(find "$work" -mindepth 1 -printf '%y %P -> %l\n')"
}

refused fifo mkfifo 65535.dll
refused zero ln -s /dev/zero 65535.dll

finish windows.not_a_file
