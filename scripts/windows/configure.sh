#!/usr/bin/env bash
# Configures a build of the program for 64-bit Windows (MinGW-w64 and the cached Windows Qt, which
# it builds first if needed).
# Usage: scripts/windows/configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
# e.g. scripts/windows/configure.sh build/windows -DCMAKE_BUILD_TYPE=Release; then
# cmake --build build/windows. Prints nothing of its own on standard output but cmake's.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [CMAKE_ARGUMENT...]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
shift
qt=$("$root/scripts/windows/qt.sh")
# A build folder configured with another Qt (one of an older cache key) starts afresh: CMake keeps
# the Qt it found first, and the build would go on with the old one.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
    echo "configure.sh: $build was configured with another Qt; configuring it afresh" >&2
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# qt-cmake chains Qt's toolchain file to cmake/mingw-w64-x86_64.cmake (the copy in the Qt folder).
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja "$@"
