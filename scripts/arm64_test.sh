#!/usr/bin/env bash
# The 64-bit ARM part of ./test. On an x86-64 machine:
#  1. registers QEMU's user mode for arm64 programs with binfmt_misc (qemu-user-static), so that
#     arm64 programs run here, also inside a root;
#  2. in a Debian 12 amd64 root with Debian's arm64 libraries beside its own (multiarch, kept in the
#     cache by scripts/debian_root.sh, so this machine's own packages stay as they are), cross-
#     builds the Release program, its tests and its .deb with g++-aarch64-linux-gnu, runs the tests
#     under QEMU, and compares the displayed texts of a large set of random cases with those of the
#     x86-64 build (scripts/arm64/cross.sh);
#  3. installs that .deb in a Debian 12 arm64 root with apt and starts it there under QEMU
#     (scripts/arm64/install_test.sh).
# On an arm64 machine the Linux part of ./test (scripts/linux_test.sh) has already built and tested
# the program natively; this then builds the Release program, its tests and its .deb natively
# (build/release-tests), runs those tests, and installs the .deb in a Debian 12 root; the
# differential run against the x86-64 build is left to an x86-64 machine.
# As root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=XDG_CACHE_HOME,CALCDESK_DEBIAN_MIRROR "$0" "$@"
fi
source scripts/packages.sh
cache="${XDG_CACHE_HOME:-$HOME/.cache}/calcdesk"
# scripts/debian_root.sh's build folder of this tree in the root of SUITE and ARCH: the tree's
# build/ inside that root.
root_build() {
    echo "$cache/debian-$1-$2-builds/$(printf '%s' "$tree" | sha256sum | cut -c 1-16)"
}
t0=$(date +%s)

if [ "$(dpkg --print-architecture)" = arm64 ]; then
    need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" \
        "${LINT_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${DEBIAN_ROOT_PACKAGES[@]}"
    build=build/release-tests
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALCDESK_WERROR=ON
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    deb_dir="$build/tests/packaging/deb"
    echo "arm64 machine: no differential run against x86-64 here; an x86-64 machine runs it" >&2
else
    need_packages "${ARM64_HOST_PACKAGES[@]}"
    # binfmt_misc is not always mounted in a container; root can mount it.
    if [ ! -e /proc/sys/fs/binfmt_misc/status ]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    fi
    [ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || update-binfmts --enable qemu-aarch64
    # Flag F: the interpreter is opened now, so arm64 programs run inside the roots too.
    grep -q '^flags: .*F' /proc/sys/fs/binfmt_misc/qemu-aarch64 || {
        echo "qemu-aarch64 is not registered with binfmt_misc's F flag" >&2
        exit 1
    }
    CALCDESK_ROOT_ARCH=amd64 scripts/debian_root.sh bookworm scripts/arm64/cross.sh
    deb_dir="$(root_build bookworm amd64)/arm64/tests/packaging/deb"
fi
t1=$(date +%s)

# The package in a Debian 12 arm64 root: its build/ is another folder, so the .deb goes there.
install_dir="$(root_build bookworm arm64)/arm64-install"
mkdir -p "$install_dir"
rm -f "$install_dir"/*.deb
cp "$deb_dir"/*.deb "$install_dir/"
CALCDESK_ROOT_ARCH=arm64 scripts/debian_root.sh bookworm scripts/arm64/install_test.sh \
    "build/arm64-install/$(basename "$deb_dir"/*.deb)"
t2=$(date +%s)
echo "arm64: build, tests and differential run $((t1 - t0)) s, install in the arm64 root $((t2 - t1)) s"
