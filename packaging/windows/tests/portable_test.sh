#!/usr/bin/env bash
# The portable zip under Wine, in a fresh prefix: unpacked into a fresh folder whose name has a
# space and Cyrillic letters, as a user's folder may, calcdesk.exe started in its own folder (as
# Explorer starts it) with nothing but the zip's own DLLs shows its window, rewrites its 65535.dll,
# and ends when the window is closed, without writing the file again.
# Usage: portable_test.sh ZIP PACKAGE_FOLDER_NAME
set -u
zip=$1
package=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_helpers.sh"
tmp=$(mktemp -d)
trap 'stop_wine; rm -rf "$tmp"' EXIT
start_wine "$tmp/prefix" || exit 1

dir="$tmp/Мои программы"
mkdir "$dir"
(cd "$dir" && cmake -E tar xf "$zip") || exit 1
app=$dir/$package
settings=$app/65535.dll
before=$(md5sum <"$settings")

(cd "$app" && exec wine calcdesk.exe 2>"$tmp/stderr") &
APP=$!
STARTED_PIDS+=("$APP")
if ! win=$(wait_for_named_window "Калькулятор" "$APP"); then
    sed 's/^/    stderr: /' "$tmp/stderr" | tail -n 30
    echo "FAILED: no window appeared"
    exit 1
fi
check "window shown" yes "$([ -n "$win" ] && echo yes)"
wait_for_change "$settings" "$before"
check_rewritten "settings file after the start" "$settings"

after_start=$(md5sum <"$settings")
close_window "$win" "$APP"
check "exit status after Alt+F4" 0 "$STATUS"
check "settings file not written at the end" "$after_start" "$(md5sum <"$settings")"

finish "windows.packages.portable"
