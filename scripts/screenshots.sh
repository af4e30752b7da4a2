#!/usr/bin/env bash
# Starts the installed program through its launcher (calcdesk-launch, which picks the data folder)
# under a private Xvfb, goes through the modes as a user would and writes one screenshot per mode.
# Usage: screenshots.sh LAUNCHER OUTDIR
set -eu
launcher=$(realpath "$1")
out=$2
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

# shot NAME SIZE: waits for the client size of the mode, then grabs the window.
shot() {
    wait_for_size "$win" "$2" >/dev/null
    sleep 0.3
    import -window "$win" "$out/$1.png"
    echo "$out/$1.png"
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

type_at() { click "$1" "$2"; xdotool type --delay 20 -- "$3"; }

# Each mode with something entered, so the pictures show it at work.
click 20 20
wait_for_size "$win" 281x329 >/dev/null
type_at 160 60 "12="
xdotool type --delay 20 -- "/7=+5"
shot calculator 281x329

click 20 60
wait_for_size "$win" 281x201 >/dev/null
type_at 100 19 3
type_at 100 43 4
type_at 100 67 5
click 100 132
shot triangle 281x201

click 20 100
wait_for_size "$win" 281x201 >/dev/null
type_at 100 27 1
type_at 172 27 -3
type_at 244 27 2
click 240 60
shot quadratic 281x201

click 20 140
wait_for_size "$win" 281x225 >/dev/null
click 232 112
type_at 170 91 ff
click 72 112
shot converter 281x225

click 20 180
shot menu 161x201
click 104 28
shot colours 193x201
click 48 152
wait_for_size "$win" 161x201 >/dev/null
