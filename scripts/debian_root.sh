#!/usr/bin/env bash
# Runs the Linux part of the tests (scripts/linux_test.sh: the Debug build with every warning an
# error, ctest, the sanitizers, the fuzz targets) inside a root of another Debian release.
# Usage: scripts/debian_root.sh [SUITE [COMMAND...]]
#   SUITE is trixie unless given; COMMAND (run in the tree inside the root) takes the place of
#   scripts/linux_test.sh, e.g. `scripts/debian_root.sh trixie ctest --test-dir build/debug -R a11y`.
#   As root, or through sudo. CALCDESK_ROOT_ARCH picks the root's architecture (this machine's
#   unless set); a foreign one, such as arm64 on an x86-64 machine, runs through qemu-user-static,
#   which scripts/arm64_test.sh registers with binfmt_misc first.
#
# The root is made once with debootstrap into
#   ${XDG_CACHE_HOME:-$HOME/.cache}/calcdesk/debian-SUITE-ARCH/
# (`.complete` in it once it is whole) and kept there with what scripts/packages.sh installed in
# it; the builds go to debian-SUITE-ARCH-builds/KEY/ beside it (KEY from the tree's path), which
# is the tree's build/ inside the root, so that neither release's build ever sees the other's. Everything runs in a mount namespace
# of its own: the tree (at its own path), the repository's git folder, /proc, /sys, /dev, /dev/pts,
# a fresh /dev/shm and /run are mounted there only, and the kernel takes them all down when the
# namespace's last process ends. The run is also a PID namespace of its own, whose first process
# is a shell that waits for the command (and so reaps what its tests leave): when that shell ends,
# or this script ends by SIGTERM, SIGINT or SIGHUP (it then kills unshare, whose --kill-child
# kills that shell), every process of the run ends with it, so nothing can keep the mounts. The
# root's /tmp is emptied before each run.
# The archive is the one this machine's apt uses (CALCDESK_DEBIAN_MIRROR overrides it).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=XDG_CACHE_HOME,CALCDESK_DEBIAN_MIRROR,CALCDESK_ROOT_ARCH "$0" "$@"
fi
suite=${1:-trixie}
[ $# -gt 0 ] && shift
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(scripts/linux_test.sh)

source scripts/packages.sh
need_packages "${DEBIAN_ROOT_PACKAGES[@]}"

arch=${CALCDESK_ROOT_ARCH:-$(dpkg --print-architecture)}
cache="${XDG_CACHE_HOME:-$HOME/.cache}/calcdesk"
root="$cache/debian-$suite-$arch"
# The builds of each tree apart: CMake refuses a build folder made for another source folder.
build="$root-builds/$(printf '%s' "$tree" | sha256sum | cut -c 1-16)"
mkdir -p "$cache" "$build"

# The first URI of this machine's apt sources (deb822 files, then sources.list).
host_mirror() {
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk 'tolower($1) == "uris:" && !found { print $2; found = 1 }'
    awk '$1 == "deb" && !found { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; found = 1; break } }' \
        /etc/apt/sources.list 2>/dev/null || true
}
mirror=${CALCDESK_DEBIAN_MIRROR:-$(host_mirror | sed -n 1p)}

# One run at a time per root: a second waits here.
exec 9>"$root.lock"
flock 9

if [ ! -f "$root/.complete" ]; then
    echo "Making the Debian $suite root in $root" >&2
    rm -rf "$root.partial"
    debootstrap --variant=minbase --arch="$arch" "$suite" "$root.partial" ${mirror:+"$mirror"} \
        >"$cache/debian-$suite-$arch.debootstrap.log" 2>&1 || {
        tail -n 20 "$cache/debian-$suite-$arch.debootstrap.log" >&2
        exit 1
    }
    if [ -n "$mirror" ]; then
        printf 'deb %s %s main\ndeb %s %s-updates main\n' "$mirror" "$suite" "$mirror" "$suite" \
            >"$root.partial/etc/apt/sources.list"
    fi
    # Packages installed in the root start no services.
    printf '#!/bin/sh\nexit 101\n' >"$root.partial/usr/sbin/policy-rc.d"
    chmod 755 "$root.partial/usr/sbin/policy-rc.d"
    rm -rf "$root"
    mv "$root.partial" "$root"
    date -u +%FT%TZ >"$root/.complete"
fi

# The archive is reached by the names this machine resolves.
[ ! -e /etc/resolv.conf ] || cp -L /etc/resolv.conf "$root/etc/resolv.conf"
find "$root/tmp" -mindepth 1 -delete
chmod 1777 "$root/tmp"

# The repository's own git folder, where the tree is a worktree or has its .git elsewhere (also
# where another user owns the tree, which git would refuse as of "dubious ownership").
git_dir=$(git -c safe.directory="$(pwd -P)" -C "$tree" rev-parse --path-format=absolute \
    --git-common-dir 2>/dev/null || true)
case "$git_dir" in "" | "$tree"/*) git_dir= ;; esac

mkdir -p "$tree/build"
unshare --mount --pid --fork --kill-child --propagation private -- bash -euo pipefail -c '
    root=$1 tree=$2 build=$3 git_dir=$4
    mkdir -p "$root/proc" "$root/sys" "$root/dev" "$root/run"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    mount -t tmpfs -o mode=755,nosuid,nodev run "$root/run"
    mkdir -p "$root/run/lock"
    # The tree after the system folders, so that a tree in one of them (on the tmpfs of
    # /dev/shm, say) is not hidden by the mount made there.
    mkdir -p "$root$tree"
    mount --rbind "$tree" "$root$tree"
    mount --bind "$build" "$root$tree/build"
    if [ -n "$git_dir" ]; then
        mkdir -p "$root$git_dir"
        mount --rbind "$git_dir" "$root$git_dir"
    fi
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" PYTHONDONTWRITEBYTECODE=1 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd \"\$1\" || exit 1; shift; \"\$@\"; status=\$?; exit \$status" in_root "$tree" "${@:5}"
' debian_root "$root" "$tree" "$build" "$git_dir" "${command[@]}" <&0 &
run=$!
# unshare itself ignores SIGTERM and SIGINT while it waits; killed, it takes the run with it.
trap 'kill -KILL "$run" 2>/dev/null; exit 143' TERM
trap 'kill -KILL "$run" 2>/dev/null; exit 130' INT
trap 'kill -KILL "$run" 2>/dev/null; exit 129' HUP
status=0
wait "$run" || status=$?
exit "$status"
