#!/usr/bin/env bash
# Where the packages' date comes from, on small source folders made here: SOURCE_DATE_EPOCH when it
# is set; else the commit time (not the author time) of a checkout of the source folder itself,
# also where another user owns it; else, also for a tarball unpacked inside an unrelated
# repository or on a machine without git, midnight UTC of the version's day in CHANGELOG.md, which
# the script then says. A checkout that git cannot read stops the script.
# Usage: source_date_test.sh SOURCE_DATE_EPOCH_CMAKE
set -u
script=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)

# No repository around the temporary folder, and no configuration of the machine's or the user's,
# takes part.
export GIT_CEILING_DIRECTORIES=$tmp HOME=$tmp GIT_CONFIG_NOSYSTEM=1
unset SOURCE_DATE_EPOCH GIT_DIR GIT_WORK_TREE
git_() { git -c user.name=calcdesk -c user.email=calcdesk@invalid -c init.defaultBranch=main "$@"; }

# source_folder DIR: a source tree of version 1.0.0 dated 2021-03-04 in its changelog.
source_folder() {
    mkdir -p "$1"
    printf '# Changelog\n\n## 1.0.0 — 2021-03-04\n\n- First release.\n' >"$1/CHANGELOG.md"
}
# commit DIR AUTHOR_TIME COMMIT_TIME: a repository at DIR with one commit of what it holds.
commit() {
    git_ -C "$1" init -q &&
        git_ -C "$1" add -A &&
        GIT_AUTHOR_DATE="@$2 +0000" GIT_COMMITTER_DATE="@$3 +0000" git_ -C "$1" commit -q -m one
}
cat >"$tmp/probe.cmake" <<'PROBE'
include(${SCRIPT})
calcdesk_source_date_epoch(epoch ${SOURCE} 1.0.0)
message("date: ${epoch} ${epoch_ORIGIN}")
PROBE
cmake=$(command -v cmake)
# date_of SOURCE [NAME=VALUE...]: the time and its origin for that source folder; all that the
# script printed is left in $tmp/said.
date_of() {
    local source=$1
    shift
    env "$@" "$cmake" -DSCRIPT="$script" -DSOURCE="$source" -P "$tmp/probe.cmake" >"$tmp/said" 2>&1
    sed -n 's/^date: //p' "$tmp/said"
}
# said TEXT: how often TEXT is in what the script printed, its lines (which CMake wraps) joined.
said() { tr -s '\n ' '  ' <"$tmp/said" | grep -o -F "$1" | wc -l; }

source_folder "$tmp/checkout"
commit "$tmp/checkout" 1000000000 1600000000
mkdir -p "$tmp/other/src"
echo other >"$tmp/other/README"
commit "$tmp/other" 1700000000 1700000000
source_folder "$tmp/other/src/calcdesk-1.0.0"
source_folder "$tmp/tarball"
# Owned by another user, as where a container, sudo or a CI runner builds a checkout it did not make
# (everything here runs as root, which is then that other user).
cp -a "$tmp/checkout" "$tmp/foreign"
cp -a "$tmp/other" "$tmp/foreign-other"
chown -R 4242:4242 "$tmp/foreign" "$tmp/foreign-other"
# A checkout whose repository is gone.
source_folder "$tmp/broken"
echo "gitdir: $tmp/nowhere" >"$tmp/broken/.git"
# A PATH with date, which the changelog's day is turned into seconds with, and no git.
mkdir "$tmp/bin"
ln -s "$(command -v date)" "$tmp/bin/date"

check "SOURCE_DATE_EPOCH set, in a checkout" "1234567890 SOURCE_DATE_EPOCH" \
    "$(date_of "$tmp/checkout" SOURCE_DATE_EPOCH=1234567890)"
check "a checkout: the commit's time, not the author's" "1600000000 git commit" \
    "$(date_of "$tmp/checkout")"
check "a checkout owned by another user: the commit's time" "1600000000 git commit" \
    "$(date_of "$tmp/foreign")"
check "a tarball inside another repository: not that repository's time" \
    "1614816000 CHANGELOG.md date" "$(date_of "$tmp/other/src/calcdesk-1.0.0")"
check "a tarball inside another user's repository" "1614816000 CHANGELOG.md date" \
    "$(date_of "$tmp/foreign-other/src/calcdesk-1.0.0")"
check "a tarball, no repository" "1614816000 CHANGELOG.md date" "$(date_of "$tmp/tarball")"
check "a tarball: the changelog's day is said, and why" 1 "$(said "Packages dated by \
CHANGELOG.md's day for 1.0.0, 2021-03-04: $tmp/tarball is no git checkout of its own")"
check "a checkout git cannot read: no date" "" "$(date_of "$tmp/broken")"
check "a checkout git cannot read: stops, saying why" 1 \
    "$(said "$tmp/broken is a git checkout, but git cannot read it")"
check "a checkout, no git installed" "1614816000 CHANGELOG.md date" \
    "$(date_of "$tmp/checkout" PATH="$tmp/bin")"

finish "source date"
