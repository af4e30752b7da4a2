# shellcheck shell=bash
# Shared by the shell test scripts (window, packaging, Wayland): check NAME EXPECTED ACTUAL counts
# and reports one check; finish prints the tally and returns its verdict; within waits, bounded by
# time, for a condition; wait_exit waits for a program the script started.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wait.sh"
passed=0
failed=0
check() {
    if [ "$2" = "$3" ]; then
        passed=$((passed + 1))
        echo "ok: $1"
    else
        failed=$((failed + 1))
        echo "FAILED: $1: expected '$2', got '$3'"
    fi
}
finish() {
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
}
# wait_exit PID [SECONDS]: waits up to SECONDS (default 20) for the process to end and sets STATUS
# to its exit status, or to "running". (Not in a command substitution: only this shell can wait
# for its children.) Where scripts/xvfb.sh is loaded, the ended PID is dropped from what it stops.
wait_exit() {
    STATUS=running
    within "${2:-20}" _ended "$1" || return 0
    wait "$1"
    STATUS=$?
    if declare -F forget_started >/dev/null; then
        forget_started "$1"
    fi
}
_ended() { ! kill -0 "$1" 2>/dev/null; }
