# shellcheck shell=bash
# Shared by the tests that run calcdesk.exe under Wine (tests/windows/, packaging/windows/tests/):
# waits, bounded by time, for the program's window, its client size (wait_for_size comes from
# scripts/xvfb.sh) and its settings file to change; keys sent again until their effect shows; the
# program's Windows exit code; and the settings file's CR LF check.

# wait_for_named_window NAME [PID]: prints the id of the visible window called NAME (of process
# PID, if given) once there is one; fails after 60 s or once PID has ended. Wine takes seconds to
# start a program, more on a busy machine. (xdotool search matches any one of its conditions
# unless told --all.)
wait_for_named_window() {
    NAMED=
    within 60 _named_window "$@" && [ -n "$NAMED" ] || return 1
    echo "$NAMED"
}
_named_window() {
    local pid_args=()
    [ -n "${2:-}" ] && pid_args=(--pid "$2")
    NAMED=$(xdotool search --all --onlyvisible "${pid_args[@]}" --name "^$1\$" 2>/dev/null |
        head -n 1)
    [ -n "$NAMED" ] && return 0
    # A program that has ended shows no window: no use waiting on.
    [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null
}

# wait_for_change FILE MD5: waits up to 20 s for FILE's content to differ from MD5 (md5sum's
# output for it).
wait_for_change() { within 20 _changed "$1" "$2"; }
_changed() { [ "$2" != "$(md5sum <"$1" 2>/dev/null)" ]; }

# wait_for_client WIN SIZE: waits up to 30 s for the client area to be SIZE; prints what it is.
# (Wine on a busy machine can take longer than the 10 s of wait_for_size.)
wait_for_client() { wait_for_size "$1" "$2" 30; }

# focus WIN: gives WIN the input focus, waiting up to 10 s for it to have it. (Without a window
# manager the window takes keys only once it has the focus.)
focus() { timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null; }

# keys_until TRIES SECONDS KEYS COMMAND [ARG]...: presses KEYS (words of xdotool key) and waits up
# to SECONDS for COMMAND to succeed; if it has not, presses them again, TRIES times in all. Only
# for keys whose effect is the same when they come twice (a side-bar shortcut, a copy, a close):
# on a starved machine Wine can lose a key, and a key sent once would then fail the test. Before
# each press after the first, the window WIN (if set) is given the focus again; the keys are
# pressed again only while WIN is still shown.
keys_until() {
    local tries=$1 seconds=$2 keys=$3 i
    shift 3
    for ((i = 0; i < tries; i++)); do
        # Before a key again, the window that should have had it is given the focus again; once
        # it is gone (closed by the first key, slowly), no key is pressed again: the focus would
        # be elsewhere on the display, maybe another test's window.
        if [ "$i" -eq 0 ] || [ -z "${WIN:-}" ] || { _viewable "$WIN" && focus "$WIN"; }; then
            # shellcheck disable=SC2086
            xdotool key --delay 80 $keys
        fi
        within "$seconds" "$@" && return 0
    done
    return 1
}
_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# panel_key KEY SIZE: presses KEY (a side-bar shortcut, or Space on a button that opens or closes
# a panel) until the window's client area is SIZE, three times at most, 10 s each; prints the
# size it has then.
panel_key() {
    SIZE=
    keys_until 3 10 "$1" _size_is "$WIN" "$2"
    echo "$SIZE"
}

# windows_path FILE: FILE's full path as Wine names it (Z:\...).
windows_path() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# hold_exit_code EXE: starts wait_for_exit.exe ($CALCDESK_WAIT_FOR_EXIT, built with the tests) in
# this prefix on the running program EXE (a file, or a bare name such as calcdesk.exe for the one
# program of that name in the prefix), which must run only once; waits up to 30 s for it to hold
# the process, or fails. wait_windows_exit then gives the program's exit code.
hold_exit_code() {
    local program=$1
    EXIT_LOG=
    if [ ! -f "${CALCDESK_WAIT_FOR_EXIT:-}" ]; then
        echo "    CALCDESK_WAIT_FOR_EXIT does not name wait_for_exit.exe (ctest sets it)"
        return 1
    fi
    [[ $program == */* ]] && program=$(windows_path "$program")
    EXIT_LOG=$(mktemp)
    wine "$CALCDESK_WAIT_FOR_EXIT" "$program" >"$EXIT_LOG" 2>&1 </dev/null &
    EXIT_WAITER=$!
    STARTED_PIDS+=("$EXIT_WAITER")
    within 30 grep -q '^holding ' "$EXIT_LOG" && return 0
    sed 's/^/    wait_for_exit: /' "$EXIT_LOG"
    return 1
}

# wait_windows_exit PID [SECONDS]: waits up to SECONDS (default 30) for the program PID, held by
# hold_exit_code, to end, and sets STATUS to its Windows exit code; to "running" if it has not
# ended, to "unknown" if the waiter has not told it. The shell's own wait status is no use here:
# the Wine server may end the program's Unix process with SIGKILL (137) after its Windows exit.
wait_windows_exit() {
    local code=unknown
    wait_exit "$1" "${2:-30}"
    [ "$STATUS" = running ] && return
    if [ -z "${EXIT_LOG:-}" ]; then
        STATUS=unknown
        return
    fi
    if within 10 grep -q '^exit ' "$EXIT_LOG"; then
        code=$(sed -n 's/^exit //p' "$EXIT_LOG" | tr -d '\r')
    else
        sed 's/^/    wait_for_exit: /' "$EXIT_LOG"
    fi
    wait_exit "$EXIT_WAITER" 10
    rm -f "$EXIT_LOG"
    STATUS=$code
}

# close_by KEYS WIN EXE PID: ends the program PID (EXE, as hold_exit_code takes it) by pressing
# KEYS on its window WIN (Alt+F4 on the main window, Return on the "Error" box), again if the key
# was lost, and sets STATUS to its Windows exit code as wait_windows_exit does. (Without a window
# manager the window takes keys only once it has the input focus.)
close_by() {
    hold_exit_code "$3" || echo "FAILED: the exit code cannot be read"
    WIN=$2
    focus "$WIN"
    keys_until 3 10 "$1" _ended "$4"
    wait_windows_exit "$4" 30
}

# crlf_lines FILE: prints "yes" if FILE is line 1 and 18 filler lines of one length, each ending
# with CR LF, else "no". (The filler's bytes are random and may hold CR and LF too: the line ends
# are found by their places.)
crlf_lines() {
    local first
    first=$(head -n 1 "$1" | tr -d '\r\n' | wc -c)
    od -An -v -tu1 -w1 "$1" | awk -v first="$first" '
        { byte[NR] = $1 }
        END {
            line = (NR - first - 2) / 18
            ok = line == int(line) && line > 2
            for (end = first + 2; ok && end <= NR; end += line)
                ok = byte[end - 1] == 13 && byte[end] == 10
            print ok ? "yes" : "no"
        }'
}
