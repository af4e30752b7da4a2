#!/usr/bin/env bash
# The manual pages, English and Russian: groff reads each one with every warning on and reports
# nothing, and man renders it (in UTF-8, as Debian's man-db does) without a warning.
# Usage: man_test.sh MAN_SOURCE_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for page in calcdesk.1 calcdesk-launch.1 ru/calcdesk.1 ru/calcdesk-launch.1; do
    check "$page: groff -ww reports nothing" "" \
        "$(groff -ww -z -k -Tutf8 -man "$src/$page" 2>&1)"
    # man's own warnings, asked for as lintian does.
    check "$page: man reports nothing" "" \
        "$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$src/$page" 2>&1 >/dev/null)"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$src/$page" >"$tmp/page.txt" 2>/dev/null
    width=$(LC_ALL=C.UTF-8 wc -L <"$tmp/page.txt")
    check "$page: rendered within 80 columns" yes "$([ "$width" -le 80 ] && echo yes || echo "no ($width)")"
done
finish "manual pages"
