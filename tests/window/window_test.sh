#!/usr/bin/env bash
# Real-window checks of the built program under a private Xvfb.
# Usage: window_test.sh CALCDESK SETTINGS_FILE
set -u
bin=$(realpath "$1")
settings=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp"

source "$here/../support/check.sh"

start_xvfb || exit 1
mkdir "$tmp/work"
cp "$settings" "$tmp/work/65535.dll"
(cd "$tmp/work" && exec "$bin") &
app=$!
STARTED_PIDS+=("$app")
win=$(wait_for_window "$app") || { echo "FAILED: no window appeared"; exit 1; }

check "window name" "Калькулятор" "$(xdotool getwindowname "$win")"
check "client size at start" "41x201" "$(client_size "$win")"
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
min=$(sed -n 's/.*program specified minimum size: \(.*\)$/\1/p' <<<"$hints")
max=$(sed -n 's/.*program specified maximum size: \(.*\)$/\1/p' <<<"$hints")
check "minimum size equals maximum size (not resizable)" "$min" "$max"

# A click at (3, y) hits the button beside its picture; (20, y) hits the picture.
sizes=(281x329 281x201 281x201 281x225 161x201)
for x in 3 20; do
    for i in 0 1 2 3 4; do
        y=$((40 * i + 20))
        [ "$x" = 3 ] && y=$((40 * i + 3))
        xdotool mousemove --window "$win" "$x" "$y" click 1
        check "mode $((i + 1)) at ($x, $y)" "${sizes[$i]}" "$(wait_for_size "$win" "${sizes[$i]}")"
        hints=$(xprop -id "$win" WM_NORMAL_HINTS)
        check "mode $((i + 1)) fixed size" "${sizes[$i]/x/ by }" \
            "$(sed -n 's/.*program specified maximum size: \(.*\)$/\1/p' <<<"$hints")"
    done
done

kill -0 "$app" 2>/dev/null
check "still running after every mode" 0 $?

finish window
