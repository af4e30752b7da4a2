#!/usr/bin/env bash
# Builds the program and its Qt-free tests for 64-bit Windows (Release, warnings as errors, in
# build/windows or BUILD_DIR) and runs them under Wine in a fresh prefix on a private display:
# the core tests with the same tables as on Linux, and the program itself (tests/windows).
# Usage: scripts/windows/test.sh [BUILD_DIR]
# The Windows Qt comes from the cache (scripts/windows/qt.sh), built first if it is not there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/packages.sh
need_packages "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" \
    "${WINDOWS_PACKAGE_PACKAGES[@]}"
build=${1:-build/windows}

t0=$(date +%s)
scripts/windows/qt.sh >/dev/null
t1=$(date +%s)
scripts/windows/configure.sh "$build" -DCMAKE_BUILD_TYPE=Release -DCALCDESK_WERROR=ON
cmake --build "$build"
t2=$(date +%s)

source scripts/windows/wine.sh
prefixes=$(mktemp -d)
trap 'stop_wine || true; rm -rf "$prefixes"' EXIT
start_wine "$prefixes/prefix"
# The prefix's server and its session (services.exe and the other processes the first program
# of a session starts) stay up until stop_wine ends them. Left to the tests, the session would be
# started by the first one and hold its output open to the end, and the server would begin to end
# a second after its last program (Debian's wineserver runs with -p0), also in a lull between
# tests, while the next one connects ("wine client error:0: recvmsg: Connection reset by peer").
wineserver -p
wine_system cmd /c exit </dev/null >/dev/null 2>&1
t3=$(date +%s)
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?
t4=$(date +%s)
echo "Windows: Qt ready in $((t1 - t0)) s, cross build $((t2 - t1)) s," \
    "Wine prefix $((t3 - t2)) s, tests under Wine $((t4 - t3)) s"
exit "$status"
