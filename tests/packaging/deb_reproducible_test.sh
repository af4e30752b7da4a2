#!/usr/bin/env bash
# The .deb made again from the same build tree a second later is the same bytes as the fixture's,
# also under another umask and on a tmpfs, and SHA256SUMS beside it holds its sum; every file in
# it is dated by the commit's time when SOURCE_DATE_EPOCH is not set, and by SOURCE_DATE_EPOCH when
# it is, also where the checkout is another user's; a package made again into the same folder
# leaves SHA256SUMS with its own sum alone.
# Usage: deb_reproducible_test.sh CPACK_CONFIG DEB_DIR SOURCE_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
config=$1
deb_dir=$2
source_dir=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
deb=$(ls "$deb_dir"/*.deb)
name=${deb##*/}

check "SHA256SUMS beside the package" "$name: OK" "$(cd "$deb_dir" && sha256sum -c SHA256SUMS 2>&1)"

# dates DEB: each distinct time of the files in the package, as seconds since 1970
dates() {
    dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time --utc -f - | awk '{ print $4 " " $5 }' |
        sort -u | while read -r day time; do date -u -d "$day $time" +%s; done | sort -u
}
sleep 1
(unset SOURCE_DATE_EPOCH; cpack -G DEB --config "$config" -B "$tmp/again" >"$tmp/again.log" 2>&1)
check "made again: the same bytes" 0 "$(cmp "$deb" "$tmp/again/$name" >&2; echo $?)"
# Neither the builder's umask nor the file system that CPack stages the files on shows in the
# package: made again under umask 0002 (the folders would be 0775) with the staging on a tmpfs
# (its folders' sizes are not ext4's), it is the same bytes.
shm=$(mktemp -d -p /dev/shm)
check "/dev/shm is a tmpfs" tmpfs "$(stat -f -c %T "$shm")"
(unset SOURCE_DATE_EPOCH; umask 0002
    cpack -G DEB --config "$config" -B "$shm/again" >"$tmp/shm.log" 2>&1)
check "made again under umask 0002 on a tmpfs: the same bytes" 0 \
    "$(cmp "$deb" "$shm/again/$name" >&2; echo $?)"
rm -rf "$shm"
check "every folder 0755" "" \
    "$(dpkg-deb -c "$deb" | awk '$NF ~ /\/$/ && $1 != "drwxr-xr-x" { print $1, $NF }')"

if [ -e "$source_dir/.git" ]; then
    # The builder need not own the checkout; git would refuse it as of "dubious ownership".
    git_() { git -c safe.directory="$(cd "$source_dir" && pwd -P)" "$@"; }
    commit_time=$(git_ -C "$source_dir" log -1 --format=%ct)
    check "files dated by the commit" "$commit_time" "$(dates "$deb")"
    # A checkout of that commit that another user owns, as where a container, sudo or a CI runner
    # builds a checkout it did not make (as root, which is then the other user), dates the package
    # and the changelog by the commit all the same.
    foreign=$tmp/foreign
    git init -q "$foreign"
    git_ -C "$foreign" fetch -q --depth 1 "file://$(cd "$source_dir" && pwd -P)" HEAD
    git -C "$foreign" checkout -q --detach FETCH_HEAD
    changelog() {
        env -u SOURCE_DATE_EPOCH cmake -DSOURCE_DIR="$foreign" \
            -DVERSION="$(dpkg-deb -f "$deb" Version)" -DMAINTAINER="$(dpkg-deb -f "$deb" Maintainer)" \
            -DGZIP=gzip -DOUT="$1" \
            -P "$source_dir/packaging/changelog.cmake"
    }
    changelog "$tmp/changelog.gz"
    chown -R 4242:4242 "$foreign"
    (unset SOURCE_DATE_EPOCH; cpack -G DEB --config "$config" -B "$tmp/foreign-out" \
        -D CPACK_CALCDESK_SOURCE_DIR="$foreign" >"$tmp/foreign.log" 2>&1) ||
        cat "$tmp/foreign.log"
    check "dated by a checkout another user owns: the same bytes" 0 \
        "$(cmp "$deb" "$tmp/foreign-out/$name" >&2; echo $?)"
    changelog "$tmp/foreign-changelog.gz"
    check "changelog from a checkout another user owns: the same bytes" 0 \
        "$(cmp "$tmp/changelog.gz" "$tmp/foreign-changelog.gz" >&2; echo $?)"
fi
# Into the same folder again, so a package of other bytes replaces the first: SHA256SUMS then
# lists it once, with its new sum.
SOURCE_DATE_EPOCH=1500000000 cpack -G DEB --config "$config" -B "$tmp/again" >"$tmp/dated.log" 2>&1
check "files dated by SOURCE_DATE_EPOCH" 1500000000 "$(dates "$tmp/again/$name")"
check "made twice into one folder: SHA256SUMS" "$name: OK" \
    "$(cd "$tmp/again" && sha256sum -c SHA256SUMS 2>&1)"

finish "deb reproducible"
