#!/usr/bin/env bash
# Lintian on the built .deb. Every tag is shown, informational and pedantic ones included; an
# error or a warning that is not in the allowance file fails the test, and so does an allowed tag
# that no longer shows, so the file never outlives its reason. Informational tags do not fail it,
# except, for a package of an optimised build (BUILD_TYPE Release, RelWithDebInfo or MinSizeRel),
# any hardening tag: such a build has Debian's hardening flags (cmake/hardening.cmake). A package
# of the Debug tree keeps hardening-no-fortify-functions (_FORTIFY_SOURCE needs the optimiser).
# Usage: lintian_test.sh DEB_DIR ALLOWED_TAGS_FILE [BUILD_TYPE]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
deb=$(ls "$1"/*.deb)
source "$here/allowed_tags.sh"
allowed=$(allowed_tags "$2")

out=$(lintian --display-info --pedantic --fail-on none "$deb" 2>/dev/null)
check "lintian ran" 0 $?
# Lines such as "E: calcdesk: no-copyright-file": the level letter and the tag.
echo "$out" | grep -E '^[EWIPX]: ' | sed 's/^/    lintian: /'
tags=$(awk '/^[EW]: / { print $3 }' <<<"$out" | LC_ALL=C sort -u)
check "errors and warnings are exactly the allowed ones" "$allowed" "$tags"
case ${3:-} in
    Release | RelWithDebInfo | MinSizeRel)
        hardening=$(awk '/^[EWIPX]: / && $3 ~ /^hardening-/ { print $3 }' <<<"$out")
        check "no hardening tag on a package of a $3 build" "" "$hardening"
        ;;
esac
finish lintian
