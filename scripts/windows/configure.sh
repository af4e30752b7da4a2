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
# qt-cmake chains Qt's toolchain file to cmake/mingw-w64-x86_64.cmake (the copy in the Qt folder).
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja "$@"
