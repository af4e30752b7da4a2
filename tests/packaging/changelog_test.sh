#!/usr/bin/env bash
# debian_changelog.sh, which writes CHANGELOG.md as the package's Debian changelog: one sample
# with every kind of line it meets, written out in full; a maintainer with an address of its own;
# and a version heading without its date, which must stop the build rather than pass unnoticed.
# Usage: changelog_test.sh DEBIAN_CHANGELOG_SH
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
script=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/CHANGELOG.md" <<'MD'
# Changelog

Text before the first version is not part of any entry.

## Unreleased

- A short item.
- A long item that goes on and on, far beyond the width of one line of a Debian changelog, and
  continues on a second line of the Markdown source, as items here do.

## 1.1.0 — 2027-01-05

Fixes:

- Top item:
  - nested "Калькулятор" item;
  - another nested one.
MD
out=$(SOURCE_DATE_EPOCH=1800000000 sh "$script" "$tmp/CHANGELOG.md" calcdesk 1.1.0 "calcdesk developers")
check "sample: exit status" 0 $?
expected=$(
    cat <<'CHANGES'
calcdesk (1.1.0+unreleased) UNRELEASED; urgency=medium

  * A short item.
  * A long item that goes on and on, far beyond the width of one line of a
    Debian changelog, and continues on a second line of the Markdown source,
    as items here do.

 -- calcdesk developers <unset@calcdesk.invalid>  Fri, 15 Jan 2027 08:00:00 +0000

calcdesk (1.1.0) unstable; urgency=medium

  Fixes:
  * Top item:
    - nested "Калькулятор" item;
    - another nested one.

 -- calcdesk developers <unset@calcdesk.invalid>  Tue, 05 Jan 2027 00:00:00 +0000
CHANGES
)
check "sample: the Debian changelog" "$expected" "$out"
check "sample: dpkg-parsechangelog reads every entry" "1.1.0+unreleased 1.1.0" \
    "$(dpkg-parsechangelog -l - --all --format rfc822 <<<"$out" | sed -n "s/^Version: //p" | tr '\n' ' ' | sed 's/ $//')"

out=$(SOURCE_DATE_EPOCH=1800000000 sh "$script" "$tmp/CHANGELOG.md" calcdesk 1.1.0 "Ann Smith <ann@example.org>")
check "a maintainer's own address is kept" 2 \
    "$(grep -c '^ -- Ann Smith <ann@example.org>  ' <<<"$out")"

printf '# Changelog\n\n## 1.2.0\n\n- Undated.\n' >"$tmp/undated.md"
out=$(sh "$script" "$tmp/undated.md" calcdesk 1.2.0 "calcdesk developers" 2>&1)
check "a version without its date: fails and says where" "1 yes" \
    "$? $(grep -q 'undated.md:3: ' <<<"$out" && echo yes || echo no)"
finish changelog
