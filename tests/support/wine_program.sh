# shellcheck shell=bash
# Shared by the tests that run calcdesk.exe under Wine (tests/windows/, packaging/windows/tests/):
# waits for the program's window, its client size (wait_for_size comes from scripts/xvfb.sh) and
# its settings file to change, and the settings file's CR LF check.

# wait_for_named_window NAME [PID]: prints the id of the visible window called NAME (of process
# PID, if given) once there is one; fails after 60 s or once PID has ended. Wine takes seconds to
# start a program, more on a busy machine. (xdotool search matches any one of its conditions
# unless told --all.)
wait_for_named_window() {
    local i win pid_args=()
    [ -n "${2:-}" ] && pid_args=(--pid "$2")
    for i in $(seq 1 600); do
        win=$(xdotool search --all --onlyvisible "${pid_args[@]}" --name "^$1\$" 2>/dev/null |
            head -n 1)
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

# wait_for_client WIN SIZE: waits up to 10 s for the client area to be SIZE; prints what it is.
# (Wine on a busy machine can take longer than the 2.5 s of wait_for_size.)
wait_for_client() {
    local i size
    for i in 1 2 3 4; do
        size=$(wait_for_size "$1" "$2")
        [ "$size" = "$2" ] && break
    done
    echo "$size"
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
