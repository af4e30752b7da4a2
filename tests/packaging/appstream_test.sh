#!/usr/bin/env bash
# The AppStream metainfo as the package installs it, checked by appstreamcli (Debian's appstream)
# with its pedantic hints: an error or a warning that is not in the allowance file fails the test,
# and so does an allowed tag that no longer shows. Informational and pedantic hints do not fail it.
# --no-net: the screenshot's address is a placeholder that no machine resolves, and the test must
# run offline. The release carries the date of its version's section in CHANGELOG.md.
# Usage: appstream_test.sh DEB_DIR ALLOWED_TAGS_FILE CHANGELOG.md
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
deb=$(ls "$1"/*.deb)
source "$here/allowed_tags.sh"
allowed=$(allowed_tags "$2")
changelog=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

metainfo=$tmp/calcdesk.metainfo.xml
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/metainfo/calcdesk.metainfo.xml >"$metainfo"
check "the package installs the metainfo" 0 $?

out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
status=$?
echo "$out" | sed 's/^/    appstreamcli: /'
# 0 when it passes, 3 when it reports an error or warning; anything else means it did not run.
check "appstreamcli ran" yes "$([ "$status" -eq 0 ] || [ "$status" -eq 3 ] && echo yes || echo no)"
# Lines such as "W: calcdesk:4: cid-desktopapp-is-not-rdns calcdesk": the level letter, where,
# the tag.
tags=$(awk '/^[EW]: / { print $3 }' <<<"$out" | LC_ALL=C sort -u)
check "errors and warnings are exactly the allowed ones" "$allowed" "$tags"

version=$(dpkg-deb -f "$deb" Version)
dated=$(sed -n "s/^## ${version//./\\.} \(—\|-\) \([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\)[[:space:]]*\$/\2/p" "$changelog")
check "CHANGELOG.md dates version $version" 1 "$(grep -c . <<<"$dated")"
check "the release is dated as in CHANGELOG.md" "<release version=\"$version\" date=\"$dated\"/>" \
    "$(grep -o '<release [^>]*>' "$metainfo")"
finish appstream
