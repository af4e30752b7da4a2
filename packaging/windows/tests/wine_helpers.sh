# shellcheck shell=bash
# Shared by the package tests that run under Wine: the Wine prefix and display helpers
# (start_wine, stop_wine), the check tally, the waits of tests/support/wine_program.sh, and the
# check of a settings file rewritten from the default one.
_helpers_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$_helpers_here/../../../scripts/windows/wine.sh"
source "$_helpers_here/../../../tests/support/check.sh"
source "$_helpers_here/../../../tests/support/wine_program.sh"
# The program must run from the package's own DLLs alone.
unset WINEPATH
# Each package test makes a prefix of its own; the one it may inherit (scripts/windows/test.sh's,
# shared by the other tests) is never its to end, also when it stops before its own has started.
unset WINEPREFIX

# check_rewritten NAME FILE: the settings file as the program writes it at start from the default
# one: its first line "20 9 17 10 11 12", then the filler, every line ending with CR LF, 3852
# bytes in all.
check_rewritten() {
    check "$1: size" 3852 "$(stat -c %s "$2")"
    check "$1: line 1" "20 9 17 10 11 12"$'\r' "$(head -n 1 "$2")"
    check "$1: CR LF lines" yes "$(crlf_lines "$2")"
}

# close_window WIN PID: closes the window with Alt+F4, as a user would, and waits for the process,
# the prefix's one calcdesk.exe, to end; sets STATUS to its Windows exit code.
close_window() { close_by alt+F4 "$1" calcdesk.exe "$2"; }
