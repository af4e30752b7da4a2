#!/bin/sh
# Writes CHANGELOG.md as a Debian changelog, the form Debian's tools read in a native package's
# /usr/share/doc/PACKAGE/changelog.gz: one entry per "## VERSION — YYYY-MM-DD" section, newest
# first, each item wrapped to 78 columns. An "## Unreleased" section becomes the entry
# VERSION+unreleased for the distribution UNRELEASED, dated by SOURCE_DATE_EPOCH when it is set,
# else by CHANGELOG.md's own time, so a rebuild of the same tree gives the same bytes.
#
# The trailer of an entry must name an address to be read at all. Where MAINTAINER is only a name,
# it gets one in the reserved domain .invalid, which never receives mail; the package's Maintainer
# field keeps MAINTAINER as it is.
# Usage: debian_changelog.sh CHANGELOG.md PACKAGE VERSION MAINTAINER >changelog
set -eu
changelog=$1
package=$2
version=$3
maintainer=$4

case $maintainer in
*' <'*@*'>') ;;
*) maintainer="$maintainer <unset@$package.invalid>" ;;
esac
unreleased_epoch=${SOURCE_DATE_EPOCH:-$(date -u -r "$changelog" +%s)}
unreleased_date=$(date -u -d "@$unreleased_epoch" -R)

LC_ALL=C.UTF-8 awk -v package="$package" -v version="$version" -v maintainer="$maintainer" \
    -v unreleased_date="$unreleased_date" '
function wrap(text, first, rest,    words, n, i, line, prefix) {
    n = split(text, words, " ")
    line = ""
    prefix = first
    for (i = 1; i <= n; i++) {
        if (line != "" && length(prefix line " " words[i]) > 78) {
            print prefix line
            prefix = rest
            line = ""
        }
        line = line == "" ? words[i] : line " " words[i]
    }
    if (line != "") print prefix line
}
function flush() {
    if (item != "") wrap(item, item_first, item_rest)
    item = ""
}
function close_entry() {
    flush()
    if (in_entry) printf "\n -- %s  %s\n", maintainer, entry_date
    in_entry = 0
}
function open_entry(entry_version, distribution, date) {
    close_entry()
    if (entries++) print ""
    printf "%s (%s) %s; urgency=medium\n\n", package, entry_version, distribution
    entry_date = date
    in_entry = 1
}
/^## Unreleased[[:space:]]*$/ {
    open_entry(version "+unreleased", "UNRELEASED", unreleased_date)
    next
}
/^## / {
    if (match($0, /^## [0-9][^ ]* (—|-) [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][[:space:]]*$/) == 0) {
        printf "%s:%d: not \"## VERSION — YYYY-MM-DD\" or \"## Unreleased\"\n", FILENAME, FNR \
            >"/dev/stderr"
        failed = 1
        exit 1
    }
    day = $NF
    command = "date -u -R -d " day
    command | getline date
    close(command)
    open_entry($2, "unstable", date)
    next
}
!in_entry { next }
/^[[:space:]]*$/ { flush(); next }
/^- / { flush(); item = substr($0, 3); item_first = "  * "; item_rest = "    "; next }
/^  - / { flush(); item = substr($0, 5); item_first = "    - "; item_rest = "      "; next }
{
    text = $0
    sub(/^[[:space:]]+/, "", text)
    if (item == "") { item = text; item_first = "  "; item_rest = "  " }
    else item = item " " text
}
END {
    if (failed) exit 1
    close_entry()
    if (!entries) { print "no version sections" >"/dev/stderr"; exit 1 }
}
' "$changelog"
