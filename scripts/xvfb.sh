# A private virtual display for real-window runs. Source it, then call start_xvfb; it exports
# DISPLAY and registers the server's PID in XVFB_PID. stop_started ends everything started here
# (every PID in STARTED_PIDS); forget_started PID drops one that the caller has waited for.
#
# The server runs with -noreset: it stays as it is when its last client leaves. An X server that
# resets then drops every connection still in its setup, so a program connecting while a short
# client (xdotool, xprop) leaves would fail with "could not connect to display" at random.
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"
STARTED_PIDS=()

start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    STARTED_PIDS+=("$XVFB_PID")
    local number
    read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$number"
}

stop_started() {
    local p i
    # Newest first, so the program goes before its display.
    for ((i = ${#STARTED_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${STARTED_PIDS[$i]}" 2>/dev/null
        wait "${STARTED_PIDS[$i]}" 2>/dev/null
    done
    STARTED_PIDS=()
}

# forget_started PID: drops PID from the list once this shell has waited for it. Its number is
# free again from then on and may soon be another process's (another test's display, say), which
# stop_started must not end.
forget_started() {
    local keep=() p
    for p in "${STARTED_PIDS[@]}"; do
        [ "$p" = "$1" ] || keep+=("$p")
    done
    STARTED_PIDS=("${keep[@]}")
}

# wait_for_window PID [SECONDS]: prints the id of the first visible window of process PID, once
# there is one within SECONDS (default 30) of wall-clock time; fails otherwise.
wait_for_window() {
    WINDOW=
    within "${2:-30}" _window_of "$1" || return 1
    echo "$WINDOW"
}
_window_of() {
    WINDOW=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# client_size WIN: prints "WIDTHxHEIGHT" of the window's client area.
client_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# wait_for_size WIN SIZE [SECONDS]: waits up to SECONDS (default 10) of wall-clock time until the
# client area is SIZE; prints what it is then.
wait_for_size() {
    SIZE=
    within "${3:-10}" _size_is "$1" "$2"
    echo "$SIZE"
}
_size_is() {
    SIZE=$(client_size "$1")
    [ "$SIZE" = "$2" ]
}
