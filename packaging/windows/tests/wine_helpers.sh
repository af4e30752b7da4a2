# shellcheck shell=bash
# Shared by the package tests that run under Wine: the Wine prefix and display helpers
# (start_wine, stop_wine), the check tally, and waits for the program's window and for its
# settings file to be rewritten.
_helpers_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$_helpers_here/../../../scripts/windows/wine.sh"
source "$_helpers_here/../../../tests/support/check.sh"
# The program must run from the package's own DLLs alone.
unset WINEPATH

# wait_for_named_window NAME [PID]: prints the id of the visible window called NAME (of process
# PID, if given) once there is one; fails after 60 s or once PID has ended. Wine takes seconds to
# start a program, more on a busy machine.
wait_for_named_window() {
    local i win pid_args=()
    [ -n "${2:-}" ] && pid_args=(--pid "$2")
    for i in $(seq 1 600); do
        win=$(xdotool search --onlyvisible "${pid_args[@]}" --name "^$1\$" 2>/dev/null | head -n 1)
        if [ -n "$win" ]; then
            echo "$win"
            return 0
        fi
        [ -z "${2:-}" ] || kill -0 "$2" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# wait_for_change FILE MD5: waits up to 20 s for FILE's content to differ from MD5 (md5sum's
# output for it).
wait_for_change() {
    local i
    for i in $(seq 1 400); do
        [ "$2" != "$(md5sum <"$1" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    return 1
}

# check_rewritten NAME FILE: the settings file as the program writes it at start from the default
# one: its first line "20 9 17 10 11 12" and CR LF, then 18 lines of 211 random bytes, each with
# CR LF (the random bytes may be CR or LF too, so the file is checked by position, not by line),
# 3852 bytes in all.
check_rewritten() {
    local first ends="" i
    first=$(head -n 1 "$2")
    check "$1: size" 3852 "$(stat -c %s "$2")"
    check "$1: line 1" "20 9 17 10 11 12"$'\r' "$first"
    for i in $(seq 0 18); do
        ends+=$(tail -c +$((${#first} + 213 * i)) "$2" | head -c 2 | od -An -tx1 | tr -d ' ')
    done
    check "$1: line ends" "$(printf '0d0a%.0s' $(seq 0 18))" "$ends"
}

# close_window WIN PID: closes the window with Alt+F4, as a user would, and waits for the process
# to end; sets STATUS as wait_exit does. (Without a window manager the window takes keys only once
# it has the input focus.)
close_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key --window "$1" alt+F4
    wait_exit "$2" 30
}
