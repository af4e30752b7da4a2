#!/usr/bin/env bash
# A program under Orca in a private session, driven from the keyboard alone; SCENARIO (Python,
# beside this script) presses the keys and checks, in order, the phrases Orca speaks.
# Usage: orca_test.sh SCENARIO PROGRAM [SETTINGS_FILE]
set -u
scenario=$1
program=$(realpath "$2")
settings=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"

start_session || exit 1
start_orca || exit 1
[ -n "$settings" ] && cp "$settings" "$SESSION_TMP/work/65535.dll"
start_program "$program" || exit 1
/usr/bin/python3 "$here/$scenario" "$ORCA_LOG"
status=$?
# Everything Orca said, also on success: the record of what a user hears (ctest -V shows it).
echo "--- Orca's phrases:"
sed -n "s/^.*SPEECH OUTPUT: \(.*\)$/\1/p" "$ORCA_LOG"
exit "$status"
