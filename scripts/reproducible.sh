#!/usr/bin/env bash
# Checks that the packages are reproducible: clones the commit that HEAD is at twice, into folders
# of different names (one with a space and Cyrillic letters), builds in each the Linux program and
# its .deb (Release, cpack) and the Windows zip and installer (packaging/windows/build), and
# compares the two clones' packages byte for byte. The first clone is built under umask 0022 in
# WORK_DIR, the second under umask 0002 on a tmpfs (a folder in /dev/shm), so that neither the
# builder's umask nor the file system shows in the packages. Prints each package's SHA-256 sum in both clones;
# on a difference, diffoscope (Debian package diffoscope-minimal) shows where they differ.
# SOURCE_DATE_EPOCH is left unset, so the builds date the packages by the commit's time.
# It builds the commit, not uncommitted changes. ./test runs it last.
# Usage: scripts/reproducible.sh [WORK_DIR]   (by default a temporary folder, removed at the end;
# the second clone is removed at the end in any case)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
need_packages git "${BUILD_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" "${REPRODUCIBLE_PACKAGES[@]}"
unset SOURCE_DATE_EPOCH CALCDESK_SIGN_PKCS12 CALCDESK_SIGN_PASSWORD_FILE
if [ $# -ge 1 ]; then
    work=$1
    mkdir -p "$work"
    own_work=
else
    work=$(mktemp -d)
    own_work=$work
fi
shm=$(mktemp -d -p /dev/shm)
trap 'rm -rf "$shm" ${own_work:+"$own_work"}' EXIT
commit=$(git -C "$root" rev-parse HEAD)
jobs=$(nproc)

if [ "$(stat -f -c %T "$shm")" != tmpfs ]; then
    echo "/dev/shm is not a tmpfs: the second clone would not be built on another file system" >&2
    exit 1
fi
clones=("$work/first" "$shm/вторая копия")
umasks=(0022 0002)
t0=$(date +%s)
for i in 0 1; do
    clone=${clones[$i]}
    umask "${umasks[$i]}"
    echo "${clone##*/}: umask ${umasks[$i]}, on $(stat -f -c %T "${clone%/*}")"
    rm -rf "$clone"
    git clone -q --no-local "$root" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    cmake -S "$clone" -B "$clone/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCALCDESK_BUILD_TESTS=OFF >/dev/null
    cmake --build "$clone/build/release" -j "$jobs" --target calcdesk calcdesk_docs \
        calcdesk_changelog >/dev/null
    (cd "$clone/build/release" && cpack -G DEB >/dev/null)
    "$clone/packaging/windows/build" "$clone/build/windows-release" >/dev/null
done
umask 0022
t1=$(date +%s)

status=0
for name in $(cd "${clones[0]}/build/release" && ls *.deb) \
    $(cd "${clones[0]}/build/windows-release" && ls calcdesk-*-win64.zip calcdesk-*-win64-setup.exe); do
    case $name in *.deb) dir=build/release ;; *) dir=build/windows-release ;; esac
    a=${clones[0]}/$dir/$name
    b=${clones[1]}/$dir/$name
    echo "$(sha256sum <"$a" | cut -d' ' -f1)  ${clones[0]##*/}/$dir/$name"
    echo "$(sha256sum <"$b" | cut -d' ' -f1)  ${clones[1]##*/}/$dir/$name"
    if ! cmp -s "$a" "$b"; then
        echo "DIFFERENT: $name"
        diffoscope --text - "$a" "$b" | head -n 200 || true
        status=1
    fi
done
for dir in build/release build/windows-release; do
    if ! cmp -s "${clones[0]}/$dir/SHA256SUMS" "${clones[1]}/$dir/SHA256SUMS"; then
        echo "DIFFERENT: $dir/SHA256SUMS"
        status=1
    fi
done
echo "commit $commit; both clones built and packaged in $((t1 - t0)) s on $jobs processors"
[ "$status" -eq 0 ] && echo "reproducible: the packages of both clones are identical"
exit "$status"
