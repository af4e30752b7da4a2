#!/usr/bin/env bash
# Lintian on the built .deb, at every level it reports by default and beyond (errors, warnings,
# informational and pedantic tags). Any tag that is not in the allowance file fails the test, and so
# does an allowed tag that no longer shows, so the file never hides a fixed problem.
# Usage: lintian_test.sh DEB_DIR ALLOWED_TAGS_FILE
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
deb=$(ls "$1"/*.deb)
allowed=$(grep -v '^#' "$2" | grep -v '^[[:space:]]*$' | LC_ALL=C sort)

out=$(lintian --info --pedantic --fail-on none "$deb" 2>/dev/null)
check "lintian ran" 0 $?
# Lines such as "E: calcdesk: no-copyright-file": the level letter and the tag.
echo "$out" | grep -E '^[EWIPX]: ' | sed 's/^/    lintian: /'
tags=$(awk '/^[EWIP]: / { print $3 }' <<<"$out" | LC_ALL=C sort -u)
check "tags shown are exactly the allowed ones" "$allowed" "$tags"
finish lintian
