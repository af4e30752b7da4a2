#!/usr/bin/env bash
# Builds the packages from the tree this script is in, as a packager would: the Linux program and
# its .deb (Release, cpack, in build/release) and the Windows zip and installer
# (packaging/windows/build, in build/windows-release); then copies the three packages into OUT
# (made if missing), as deb/… and windows/… beside each build's SHA256SUMS. Quiet unless a step
# fails. scripts/reproducible.sh builds the packages with it, inside reprotest and for its third
# build.
# Usage: scripts/build_packages.sh OUT
set -euo pipefail
out=$(mkdir -p "$1" && cd "$1" && pwd)
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# step COMMAND...: runs it with its output in the log, shown if it fails.
step() {
    if ! "$@" >"$log" 2>&1; then
        echo "build_packages: $* failed:" >&2
        cat "$log" >&2
        exit 1
    fi
}
step cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALCDESK_BUILD_TESTS=OFF
step cmake --build build/release --target calcdesk calcdesk_docs calcdesk_changelog
step sh -c 'cd build/release && cpack -G DEB'
step packaging/windows/build build/windows-release
mkdir -p "$out/deb" "$out/windows"
cp build/release/*.deb build/release/SHA256SUMS "$out/deb/"
cp build/windows-release/calcdesk-*-win64.zip build/windows-release/calcdesk-*-win64-setup.exe \
    build/windows-release/SHA256SUMS "$out/windows/"
