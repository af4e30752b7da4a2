#!/usr/bin/env bash
# The portable zip under Wine, unpacked into a folder whose parent looks like a Qt installation:
# an empty lib/libQt6Core.a and a platform plugin plugins/platforms/qwindows.dll of our own whose
# DllMain leaves a marker file (what a hostile archive extracted into Downloads can put there).
# The program loads its own platform plugin, never the planted one, and shows its window; the
# marker is never written. The zip's qt.conf is what fixes Qt's prefix to the program's folder.
# Usage: parent_folder_test.sh ZIP PACKAGE_FOLDER_NAME MINGW_CXX OBJCOPY
set -u
zip=$1
package=$2
cxx=$3
objcopy=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_helpers.sh"
tmp=$(mktemp -d)
trap 'stop_wine; rm -rf "$tmp"' EXIT

downloads="$tmp/Downloads"
mkdir -p "$downloads/lib" "$downloads/plugins/platforms" "$tmp/marker"
(cd "$downloads" && cmake -E tar xf "$zip") || exit 1
app=$downloads/$package
check "the zip holds qt.conf" yes "$([ -f "$app/qt.conf" ] && echo yes)"

# The marker plugin, with the metadata of the zip's own plugin.
"$objcopy" -O binary --only-section=.qtmetadata "$app/platforms/qwindows.dll" "$tmp/metadata.bin"
check "the real plugin's metadata" yes "$([ -s "$tmp/metadata.bin" ] && echo yes)"
od -An -v -tu1 "$tmp/metadata.bin" | tr -s ' \n' ',,' | sed 's/^,//' >"$tmp/marker/metadata.inc"
if ! "$cxx" -shared -static -s -O2 -I"$tmp/marker" -o "$downloads/plugins/platforms/qwindows.dll" \
    "$here/marker_plugin.cpp" 2>"$tmp/cxx.log"; then
    sed 's/^/    compiler: /' "$tmp/cxx.log"
    echo "FAILED: the marker plugin does not build"
    exit 1
fi
: >"$downloads/lib/libQt6Core.a"
marker=$downloads/plugins/platforms/qwindows.dll.ran

start_wine "$tmp/prefix" || exit 1
before=$(md5sum <"$app/65535.dll")
(cd "$app" && WINEDEBUG=+loaddll exec wine calcdesk.exe 2>"$tmp/stderr") &
APP=$!
STARTED_PIDS+=("$APP")
win=$(wait_for_named_window "Калькулятор" "$APP") || win=""
check "window shown" yes "$([ -n "$win" ] && echo yes || echo no)"
[ -n "$win" ] || sed 's/^/    stderr: /' "$tmp/stderr" | grep -v 'loaddll' | tail -n 20
wait_for_change "$app/65535.dll" "$before"
check_rewritten "settings file after the start" "$app/65535.dll"
# Wine's loader names every DLL it loads; the plugins are among them.
loaded=$(grep -i 'Loaded L".*qwindows\.dll"' "$tmp/stderr" | sed 's/.*Loaded L"\([^"]*\)".*/\1/')
check "the platform plugin loaded: the program's own" \
    "$(winepath -w "$app/platforms/qwindows.dll" 2>/dev/null | tr '[:upper:]' '[:lower:]')" \
    "$(echo "$loaded" | tr '[:upper:]' '[:lower:]' | sed 's/\\\\/\\/g')"
check "the planted plugin never ran" no "$([ -e "$marker" ] && echo yes || echo no)"
if [ -n "$win" ]; then
    close_window "$win" "$APP"
    check "exit status after Alt+F4" 0 "$STATUS"
fi
check "the planted plugin never ran, to the end" no "$([ -e "$marker" ] && echo yes || echo no)"

finish "windows.packages.parent_folder"
