#!/usr/bin/env bash
# Starts the installed program through its launcher (calcdesk-launch, which picks the data folder)
# under a private Xvfb, goes through the modes as a user would and writes one screenshot per mode.
# With a whole-number SCALE the program runs at that display scale (QT_SCALE_FACTOR) and the
# screenshots are named NAME@SCALEx.png; positions and sizes below are in window pixels at 1.
# Usage: screenshots.sh LAUNCHER OUTDIR [SCALE]
set -eu
launcher=$(realpath "$1")
out=$2
scale=${3:-1}
suffix=""
if [ "$scale" != 1 ]; then
    export QT_SCALE_FACTOR=$scale
    suffix="@${scale}x"
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
# What the ended processes return is no failure of the run: keep the script's own status.
trap 'status=$?; stop_started || true; exit "$status"' EXIT
mkdir -p "$out"
export XDG_RUNTIME_DIR=$(mktemp -d)

start_xvfb
"$launcher" &
app=$!
STARTED_PIDS+=("$app")
win=$(wait_for_window "$app")
# A scaled window laid out at (310, 23) would reach past the display's right edge.
[ "$scale" = 1 ] || xdotool windowmove --sync "$win" 0 0

# scaled WxH: the size in device pixels.
scaled() { echo "$(( ${1%x*} * scale ))x$(( ${1#*x} * scale ))"; }
wait_for_client() { wait_for_size "$win" "$(scaled "$1")" >/dev/null; }

# shot NAME SIZE: waits for the client size of the mode, then grabs the window.
shot() {
    wait_for_client "$2"
    sleep 0.3
    import -window "$win" "$out/$1$suffix.png"
    echo "$out/$1$suffix.png"
}
click() { xdotool mousemove --window "$win" $(($1 * scale)) $(($2 * scale)) click 1; }

type_at() { click "$1" "$2"; xdotool type --delay 20 -- "$3"; }

# Each mode with something entered, so the pictures show it at work.
click 20 20
wait_for_client 281x329
type_at 160 60 "12="
xdotool type --delay 20 -- "/7=+5"
shot calculator 281x329

click 20 60
wait_for_client 281x201
type_at 100 19 3
type_at 100 43 4
type_at 100 67 5
click 100 132
shot triangle 281x201

click 20 100
wait_for_client 281x201
type_at 100 27 1
type_at 172 27 -3
type_at 244 27 2
click 240 60
shot quadratic 281x201

click 20 140
wait_for_client 281x225
click 232 112
type_at 170 91 ff
click 72 112
shot converter 281x225

click 20 180
shot menu 161x201
click 104 28
shot colours 193x201
click 48 152
wait_for_client 161x201
