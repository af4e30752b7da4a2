#!/usr/bin/env bash
# A screenshot of the Windows build under Wine, as the Linux one of the calculator is made
# (12 = / 7 = + 5, the shipped colour scheme): a fresh Wine prefix on a private Xvfb, the program
# started in a folder with the shipped settings file.
# Usage: scripts/windows/screenshot.sh BUILD_DIR OUTPUT.png
# BUILD_DIR is a Windows build (scripts/windows/configure.sh) with its calcdesk.exe built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")
out=$2
source "$root/scripts/windows/wine.sh"
# Wine gives X the window's title in the locale's encoding.
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'status=$?; stop_wine || true; rm -rf "$tmp"; exit "$status"' EXIT
# The decimal comma of a Russian user's regional settings, as on the Linux screenshots.
start_wine "$tmp/prefix" 'HKCU\Control Panel\International' sDecimal REG_SZ ,
mkdir "$tmp/work"
cp "$root/data/65535.dll" "$tmp/work/"
(cd "$tmp/work" && exec "$build/wine-run" "$build/app/calcdesk.exe") &
app=$!
STARTED_PIDS+=("$app")
win=""
for i in $(seq 1 600); do
    win=$(xdotool search --all --onlyvisible --pid "$app" --name '^Калькулятор$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "no window appeared" >&2; exit 1; }
wait_for_size "$win" 41x201 >/dev/null
xdotool mousemove --window "$win" 20 20 click 1
wait_for_size "$win" 281x329 >/dev/null
xdotool mousemove --window "$win" 160 60 click 1
xdotool type --delay 50 -- "12=/7=+5"
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$win" "$out"
echo "$out"
