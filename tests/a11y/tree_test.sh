#!/usr/bin/env bash
# The program's accessibility tree read over the accessibility bus in a private session, with
# accessibility turned on as a desktop's settings turn it on, and no screen reader.
# Usage: tree_test.sh PROGRAM SETTINGS_FILE
set -u
program=$(realpath "$1")
settings=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"

start_session || exit 1
enable_accessibility || exit 1
cp "$settings" "$SESSION_TMP/work/65535.dll"
start_program "$program" || exit 1
/usr/bin/python3 "$here/tree_check.py"
