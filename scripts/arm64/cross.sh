#!/usr/bin/env bash
# Run inside the Debian 12 amd64 root of scripts/arm64_test.sh: adds Debian's arm64 libraries
# beside the root's own (multiarch), cross-builds the Release program with its tests and its .deb
# for arm64 (build/arm64, warnings as errors) and runs the tests under QEMU: the Qt-free cores'
# tests, the widget tests (offscreen), the real-window tests on Xvfb and the package's checks.
# Then the differential run (scripts/arm64/differential.sh): the same random cases through the
# x86-64 and the arm64 cores, every displayed text compared.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64
    apt-get update -qq
fi
need_packages "${ARM64_CROSS_PACKAGES[@]}" "${DOCS_PACKAGES[@]}"
need_packages "${ARM64_TARGET_PACKAGES[@]}"

t0=$(date +%s)
build=build/arm64
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCALCDESK_WERROR=ON
cmake --build "$build"
t1=$(date +%s)
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
t2=$(date +%s)
scripts/arm64/differential.sh
t3=$(date +%s)
echo "arm64 in the cross root: build $((t1 - t0)) s, tests under QEMU $((t2 - t1)) s," \
    "differential run $((t3 - t2)) s"
