#!/usr/bin/env bash
# Checks that the packages are reproducible: the .deb, the Windows zip and the installer
# (scripts/build_packages.sh) built from the commit that HEAD is at come out the same bytes however
# the builder's machine differs.
#
# First Debian's reprotest builds a clone of the commit twice and compares the two: a control build,
# and a build that differs in every way reprotest can vary as root here (the time, a year and more
# ahead, through faketime; the time zone; the locale and language; HOME; PATH; other environment
# variables; the kernel's personality; the number of processors; ASLR; the umask; the build's path;
# the order in which the file system lists folders, through disorderfs). Two variations are left
# out: user_group builds as another user through sudo, and domain_host changes the host and domain
# names through sudo and unshare; both failed inside reprotest itself on Debian 12 as root (its
# sudo calls), user_group even with a user made for it.
# Then a third build, of another clone in a folder whose name has a space and Cyrillic letters, on
# another file system (a tmpfs, in /dev/shm) and under umask 0002, is compared with reprotest's
# control build, which ran under umask 0022 in WORK_DIR: reprotest varies neither the file system
# nor the letters of the path. Before comparing, the check makes sure that the third build really
# ran on another file system and under another umask than the control build (the file system of
# its folder, the mode of the build folder it made), so that a change to this script that loses
# either difference fails instead of comparing two alike builds.
# On a difference, diffoscope (Debian package diffoscope-minimal) shows where the packages differ.
# SOURCE_DATE_EPOCH is left unset, so the builds date the packages by the commit's time.
# It builds the commit, not uncommitted changes. ./test runs it.
# Usage: scripts/reproducible.sh [WORK_DIR]   (by default a temporary folder, removed at the end;
# the third build's clone is removed at the end in any case)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
need_packages git "${BUILD_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINDOWS_PACKAGE_PACKAGES[@]}" "${REPRODUCIBLE_PACKAGES[@]}" \
    "${REPROTEST_PACKAGES[@]}"
unset SOURCE_DATE_EPOCH CALCDESK_SIGN_PKCS12 CALCDESK_SIGN_PASSWORD_FILE
if [ $# -ge 1 ]; then
    mkdir -p "$1"
    work=$(cd "$1" && pwd)
    own_work=
else
    work=$(mktemp -d)
    own_work=$work
fi
shm=$(mktemp -d -p /dev/shm)
trap 'rm -rf "$shm" ${own_work:+"$own_work"}' EXIT
commit=$(git -C "$root" rev-parse HEAD)
# The Windows Qt is built once into the cache; each build must find it whatever HOME it is given.
cache_home=${XDG_CACHE_HOME:-$HOME/.cache}
"$root/scripts/windows/qt.sh" >/dev/null

clone() {  # clone DIR: a clone of the commit in DIR
    rm -rf "$1"
    git clone -q --no-local "$root" "$1"
    git -C "$1" checkout -q --detach "$commit"
}

t0=$(date +%s)
clone "$work/source"
rm -rf "$work/reprotest" "$work/tmp"
mkdir -p "$work/tmp"
status=0
(
    cd "$work"
    umask 0022
    TMPDIR=$work/tmp reprotest --verbosity 1 --vary=-user_group,-domain_host \
        --store-dir="$work/reprotest" \
        -c "export XDG_CACHE_HOME='$cache_home'; scripts/build_packages.sh out" \
        source 'out/*/*'
) >"$work/reprotest.log" 2>&1 || status=$?
t1=$(date +%s)
# What reprotest varied, and its verdict.
grep -E '^(INFO:reprotest:build "|INFO:reprotest\.build:[A-Z_]+ variation|Reproduction|No differences)' \
    "$work/reprotest.log" || true
grep -E '^[0-9a-f]{64}  ' "$work/reprotest.log" || true
if [ "$status" -ne 0 ]; then
    echo "reprotest: the packages differ between its builds (exit status $status):"
    tail -n 200 "$work/reprotest.log"
fi
control=$work/reprotest/control/source-root/out

third="$shm/вторая копия"
clone "$third"
(umask 0002 && "$third/scripts/build_packages.sh" "$third/out")
t2=$(date +%s)

# The third build differs from the control build in what it is meant to.
fs_control=$(stat -f -c %T "$work/tmp")
fs_third=$(stat -f -c %T "$third")
mode_third=$(stat -c %a "$third/build/release")
echo "third build: in \"${third##*/}\" on $fs_third, its build folder made with mode $mode_third;" \
    "reprotest's builds on $fs_control"
if [ "$fs_third" = "$fs_control" ]; then
    echo "NOT COMPARED: the third build ran on the same file system ($fs_third) as the control" \
        "build; a package that depends on the file system would pass"
    status=1
fi
if [ "$mode_third" != 775 ]; then
    echo "NOT COMPARED: the third build did not run under umask 0002 (its build folder has mode" \
        "$mode_third), the control build ran under 0022; a package that depends on the umask" \
        "would pass"
    status=1
fi

if [ -d "$control" ]; then
    for name in $(cd "$control" && ls deb/* windows/*); do
        a=$control/$name
        b=$third/out/$name
        echo "$(sha256sum <"$b" | cut -d' ' -f1)  ${third##*/}/out/$name"
        if ! cmp -s "$a" "$b"; then
            echo "DIFFERENT: $name in the third build"
            diffoscope --text - "$a" "$b" | head -n 200 || true
            status=1
        fi
    done
else
    echo "reprotest kept no control build to compare the third build with"
    status=1
fi
echo "commit $commit; reprotest's two builds in $((t1 - t0)) s, the third build in" \
    "$((t2 - t1)) s, on $(nproc) processors"
[ "$status" -eq 0 ] && echo "reproducible: the packages of all three builds are identical"
exit "$status"
