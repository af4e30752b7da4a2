# shellcheck shell=bash
# Shared by the shell test scripts (window and packaging): check NAME EXPECTED ACTUAL counts and reports one check;
# finish prints the tally and returns its verdict.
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
