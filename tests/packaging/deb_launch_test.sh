#!/usr/bin/env bash
# Unpacks the built .deb into a temporary root and starts the installed launcher under a private
# Xvfb, as the menu entry does, with HOME and XDG_DATA_HOME in a temporary folder whose names hold
# spaces and quotes. The window must appear, in the data folder, with the settings file in place.
# Usage: deb_launch_test.sh DEB_DIR SETTINGS_FILE
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
source "$here/../../scripts/xvfb.sh"
deb=$(ls "$1"/*.deb)
settings=$2
tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp"

root="$tmp/ro ot 'a' \"b\""
dpkg -x "$deb" "$root" || { echo "FAILED: dpkg -x"; exit 1; }
export HOME="$tmp/home 'c' \"d\""
export XDG_DATA_HOME="$HOME/data home 'e'"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/calcdesk"

start_xvfb || exit 1
"$root/usr/bin/calcdesk-launch" &
app=$!
STARTED_PIDS+=("$app")
win=$(wait_for_window "$app") || { echo "FAILED: no window appeared"; exit 1; }

check "window name" "Калькулятор" "$(xdotool getwindowname "$win")"
# The launcher replaced itself by the installed program, in the data folder.
# Run by QEMU's user mode (an arm64 build tested on an x86-64 machine, through binfmt_misc), the
# process's executable is the emulator, and the program it runs is the word after it.
exe=$(readlink "/proc/$app/exe")
case "$exe" in */qemu-*) exe=$(tr '\0' '\n' <"/proc/$app/cmdline" | sed -n 2p) ;; esac
check "the running program is the installed one" "$root/usr/bin/calcdesk" "$exe"
check "it runs in the data folder" "$data" "$(readlink "/proc/$app/cwd")"
check "the settings file is in place" "20 9 17 10 11 12" \
    "$(head -n 1 "$data/65535.dll" | tr -d '\r')"
check "nothing else in the data folder" "65535.dll" "$(ls -A "$data")"
check "the shipped settings file is untouched" 0 \
    "$(cmp -s "$settings" "$root/usr/share/calcdesk/65535.dll"; echo $?)"
kill -0 "$app" 2>/dev/null
check "still running" 0 $?

finish "deb launch"
