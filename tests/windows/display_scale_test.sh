#!/usr/bin/env bash
# The window at a display scale: display_scale_test.exe in a fresh Wine prefix whose LogPixels
# (the Windows display scale, 96 per 100 %) is DPI, on the display of the caller (DISPLAY) or a
# private one. Usage: display_scale_test.sh WINE_RUN TEST_EXE DPI
set -euo pipefail
wine_run=$1 exe=$2 dpi=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/windows/wine.sh"
# The caller's display is used as it is; start_wine starts a private one only without it.
[ -z "${DISPLAY:-}" ] || XVFB_PID=${XVFB_PID:-shared}
dir=$(mktemp -d)
trap 'stop_wine; rm -rf "$dir"' EXIT
start_wine "$dir/prefix" 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
CALCDESK_SCALE=$(awk -v d="$dpi" 'BEGIN { print d / 96 }') QT_QPA_PLATFORM=windows LC_ALL=C \
    "$wine_run" "$exe"
