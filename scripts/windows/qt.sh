#!/usr/bin/env bash
# Ensures that Qt for 64-bit Windows is built and installed in the cache, and prints the folder it
# is installed in (with bin/qt-cmake in it). Everything else goes to standard error.
#
# Usage: scripts/windows/qt.sh
#
# The Qt is Debian's own source package of the Qt the Linux build uses (apt-get source applies
# Debian's patches), cross-compiled with MinGW-w64 into
#   ${XDG_CACHE_HOME:-$HOME/.cache}/calcdesk/qt-VERSION-win64-KEY/
# where KEY is a hash of the configure flags, the toolchain file and the compiler's version: a
# change of any of them builds a new Qt beside the old one. The folder holds `.complete` (with the
# times measured) only once the install finished; a folder without it is built anew. Two runs at
# once wait for each other (a lock in the cache folder). CALCDESK_QT_JOBS sets the number of
# parallel compile jobs (all processors by default).
#
# Only what the program needs is built: Core, Gui and Widgets with the Windows platform and style
# plugins; no examples, tests or target tools (moc, rcc and uic come from the build machine's Qt).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/packages.sh"

need_packages "${WINDOWS_BUILD_PACKAGES[@]}"

# apt-get source needs a deb-src entry; add one for the same archive as the binary packages: the
# first one that the deb822 sources or the one-line sources.list name, Debian's own otherwise.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    uris=
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uris=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources | head -n 1)
    fi
    if [ -z "$uris" ] && [ -f /etc/apt/sources.list ]; then
        uris=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list | head -n 1)
    fi
    suites=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    if [ -z "$suites" ]; then
        echo "qt.sh: /etc/os-release names no release (VERSION_CODENAME); add a deb-src entry" \
            "for the archive qt6-base-dev comes from and run again" >&2
        exit 1
    fi
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Adding a deb-src entry for $suites (${uris:=http://deb.debian.org/debian})" >&2
    "${sudo[@]}" tee /etc/apt/sources.list.d/calcdesk-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: $uris
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${sudo[@]}" apt-get update -qq >&2
fi

# The source of exactly the Qt the build machine has, so that its moc, rcc and uic fit.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)

flags=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    # The third-party libraries that Qt carries, built into it.
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    # What the program does not use.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_testlib=OFF
    -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_jpeg=OFF
    # The Direct2D platform plugin, a second build of the Windows platform (12 % of the build).
    -DFEATURE_direct2d=OFF
    # Debian's source has no wintab.h; and with DirectWrite 3 this Qt fails to link qwindows.dll.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_directwrite3=OFF
)

# Qt 6.8's Windows font database does not compile without Direct2D (qwindowsfontdatabasebase.cpp):
# there Direct2D stays, and the Direct2D platform plugin, which needs Direct2D 1.1, is left out
# by that feature instead. The flags for an older Qt stay as they are (they make its cache key).
if dpkg --compare-versions "$qt_version" ge 6.8~; then
    older_flags=("${flags[@]}")
    flags=()
    for flag in "${older_flags[@]}"; do
        [ "$flag" = -DFEATURE_direct2d=OFF ] && flag=-DFEATURE_direct2d1_1=OFF
        flags+=("$flag")
    done
fi

# The sources are compiled with their folder mapped away, so that no file of the install names
# the cache's work folder (the DLLs that the packages ship carry a few source names from
# assertions). The folder differs with the user's home and is not part of the key; the rule is.
prefix_map_rule="source names relative to the work folder"
key=$( (printf '%s\n' "${flags[@]}" "$prefix_map_rule" "$compiler"; cat "$toolchain") | sha256sum |
    cut -c1-12)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/calcdesk"
dest="$cache/qt-$qt_version-win64-$key"
mkdir -p "$cache"

exec 9>"$cache/.qt.lock"
flock 9

if [ -f "$dest/.complete" ] && [ -x "$dest/bin/qt-cmake" ]; then
    echo "$dest"
    exit 0
fi

jobs=${CALCDESK_QT_JOBS:-$(nproc)}
work="$cache/work-$qt_version-win64-$key"
rm -rf "$dest" "$work"
mkdir -p "$work" "$dest"
log="$work/build.log"
echo "Building Qt $qt_version for Windows into $dest ($jobs jobs; log: $log)" >&2

# Qt's install keeps the path of the toolchain file it was configured with: use a copy inside the
# install, so the cache does not depend on the work tree it was built from.
cp "$toolchain" "$dest/mingw-w64-x86_64.cmake"

fail() {
    echo "Qt build failed ($1); the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
}

t0=$(date +%s)
(cd "$work" && apt-get source -qq "qt6-base=$qt_version") >>"$log" 2>&1 || fail "apt-get source"
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$src" ] || fail "no source folder"
t1=$(date +%s)
prefix_map="-ffile-prefix-map=$work/="
cmake -S "$src" -B "$work/build" "${flags[@]}" \
    "-DCMAKE_C_FLAGS=$prefix_map" "-DCMAKE_CXX_FLAGS=$prefix_map" \
    "-DCMAKE_TOOLCHAIN_FILE=$dest/mingw-w64-x86_64.cmake" "-DCMAKE_INSTALL_PREFIX=$dest" \
    >>"$log" 2>&1 || fail "configure"
t2=$(date +%s)
cmake --build "$work/build" --parallel "$jobs" >>"$log" 2>&1 || fail "build"
t3=$(date +%s)
cmake --install "$work/build" >>"$log" 2>&1 || fail "install"
t4=$(date +%s)
[ -x "$dest/bin/qt-cmake" ] || fail "no bin/qt-cmake after the install"

times="source $((t1 - t0)) s, configure $((t2 - t1)) s, build $((t3 - t2)) s on $jobs jobs, install $((t4 - t3)) s"
echo "Qt for Windows: $times; $(du -sh "$dest" | cut -f1) installed" >&2
{
    echo "qt6-base $qt_version, $compiler"
    echo "$times"
    printf '%s\n' "${flags[@]}"
} >"$dest/.complete"
cp "$log" "$dest/.build.log"
rm -rf "$work"
echo "$dest"
