#!/usr/bin/env bash
# Run inside a Debian 12 arm64 root (scripts/arm64_test.sh, through scripts/debian_root.sh): installs
# the arm64 package with apt, as a user would, which must find every library it depends on in
# Debian's arm64 archive, then starts the installed launcher on a private Xvfb, as the menu entry
# does. The window must appear, in the data folder, with the default settings file put there.
# Afterwards the package is removed again, so that the
# next run installs it afresh.
# Usage: scripts/arm64/install_test.sh DEB
set -u
cd "$(dirname "$0")/../.." || exit 1
deb=$(realpath "$1")
source scripts/packages.sh
source tests/support/check.sh
source scripts/xvfb.sh
need_packages "${ARM64_INSTALL_PACKAGES[@]}" || exit 1

check "architecture of the package" arm64 "$(dpkg-deb -f "$deb" Architecture)"
check "architecture of this root" aarch64 "$(uname -m)"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
    >/tmp/install.log 2>&1
status=$?
check "apt-get install of the package" 0 "$status"
[ "$status" -eq 0 ] || { tail -n 20 /tmp/install.log; finish "arm64 install"; exit 1; }
check "installed" "install ok installed" "$(dpkg-query -W -f='${Status}' calcdesk)"

tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"; apt-get purge -y -qq calcdesk >/dev/null 2>&1' EXIT
export XDG_RUNTIME_DIR="$tmp" HOME="$tmp/home" LC_ALL=C
export XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/calcdesk"
start_xvfb || exit 1
# The menu entry's command.
calcdesk-launch &
app=$!
STARTED_PIDS+=("$app")
# Under emulation the first start takes several seconds.
win=$(wait_for_window "$app" 120) || { echo "FAILED: no window appeared"; finish "arm64 install"; exit 1; }
check "window name" "Калькулятор" "$(xdotool getwindowname "$win")"
check "it runs in the data folder" "$data" "$(readlink "/proc/$app/cwd")"
check "the settings file is in place" "20 9 17 10 11 12" "$(head -n 1 "$data/65535.dll" | tr -d '\r')"
kill -0 "$app" 2>/dev/null
check "still running" 0 $?
finish "arm64 install"
