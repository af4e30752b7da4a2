# shellcheck shell=bash
# Waits bounded by time, for the scripts and tests that wait on a display, a program or a file.
# Source it (scripts/xvfb.sh and tests/support/check.sh do).

# within SECONDS COMMAND [ARG]...: runs COMMAND (in this shell) until it succeeds, every 0.05 s
# for at most SECONDS (a decimal number) of wall-clock time; fails if it never did. The bound is a
# deadline, not a number of turns, which a busy machine would stretch. COMMAND runs at least once.
within() {
    local deadline
    deadline=$(($(_now_us) + $(_seconds_us "$1")))
    shift
    until "$@"; do
        [ "$(_now_us)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
# The clock in microseconds. (EPOCHREALTIME's separator is the locale's decimal separator.)
_now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
_seconds_us() {
    local whole=${1%%.*} fraction=000000
    [ "$whole" = "$1" ] || fraction=${1#*.}000000
    echo $((10#${whole:-0} * 1000000 + 10#${fraction:0:6}))
}
