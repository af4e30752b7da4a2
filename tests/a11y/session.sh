# A private desktop session for the screen-reader tests. Source it, then call start_session: a
# temporary home, an Xvfb display, a session bus and the accessibility bus, each registered in
# STARTED_PIDS (scripts/xvfb.sh) and ended, newest first, by the EXIT trap that start_session
# sets. start_orca adds the screen reader, start_program the program under test.
here_session=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here_session/../../scripts/xvfb.sh"

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time runs out.
wait_until() {
    local seconds=$1 i
    shift
    local status
    for ((i = 0; i < seconds * 10; i++)); do
        "$@"
        status=$?
        # 0: done; 1: not yet; anything else: it will never happen.
        [ "$status" -eq 1 ] || return "$status"
        sleep 0.1
    done
    return 1
}

# running PID: whether the process is there and not a zombie waiting to be reaped.
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# Ends what start_session started, newest first: each by its PID, given 10 s after SIGTERM
# before SIGKILL (Orca busy in a call to a program that has gone does not answer SIGTERM).
end_session() {
    local i pid n
    for ((i = ${#STARTED_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${STARTED_PIDS[$i]}
        kill "$pid" 2>/dev/null || continue
        for ((n = 0; n < 100; n++)); do
            running "$pid" || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    STARTED_PIDS=()
    [ -n "${SESSION_TMP:-}" ] && rm -rf "$SESSION_TMP"
}

start_session() {
    SESSION_TMP=$(mktemp -d)
    trap end_session EXIT
    mkdir -p "$SESSION_TMP/home" "$SESSION_TMP/run" "$SESSION_TMP/work"
    chmod 700 "$SESSION_TMP/run"
    export HOME="$SESSION_TMP/home" XDG_RUNTIME_DIR="$SESSION_TMP/run"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache"
    # Orca and Python read UTF-8 only in a UTF-8 locale; GSettings stays in memory.
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 GSETTINGS_BACKEND=memory
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    unset QT_QPA_PLATFORM QT_ACCESSIBILITY

    start_xvfb || return 1

    dbus-daemon --session --nofork --print-address=1 >"$SESSION_TMP/bus" 2>/dev/null &
    STARTED_PIDS+=($!)
    wait_until 20 test -s "$SESSION_TMP/bus" || { echo "no session bus" >&2; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SESSION_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS

    # The launcher starts the accessibility bus's own daemon and ends it when it ends itself.
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    wait_until 20 a11y_bus_address >/dev/null || { echo "no accessibility bus" >&2; return 1; }
}

a11y_bus_address() {
    local address
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
    [ -n "$address" ] && echo "$address"
}

program_window() {
    PROGRAM_WINDOW=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n 1)
    [ -n "$PROGRAM_WINDOW" ]
}

# Turns accessibility on the way a desktop's settings do; Orca does the same when it starts.
enable_accessibility() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
}

# start_orca: Orca with its own preferences and its debug log in ORCA_LOG. Speech goes nowhere:
# the preferences name no speech server, so Orca finds none and only writes each phrase it would
# speak to the log as "SPEECH OUTPUT: '…'". Returns once Orca has said that it is on.
start_orca() {
    ORCA_LOG="$SESSION_TMP/orca.log"
    mkdir -p "$SESSION_TMP/orca"
    cat >"$SESSION_TMP/orca/user-settings.conf" <<'EOF'
{
  "general": {"speechServerFactory": "none", "speechFactoryModules": []},
  "keybindings": {}, "pronunciations": {},
  "profiles": {"default": {"profile": ["Default", "default"]}}
}
EOF
    /usr/bin/python3 "$here_session/run_orca.py" -u "$SESSION_TMP/orca" --debug-file "$ORCA_LOG" >"$SESSION_TMP/orca.out" 2>&1 &
    ORCA_PID=$!
    STARTED_PIDS+=("$ORCA_PID")
    wait_until 60 orca_ready || {
        echo "Orca did not start" >&2
        cat "$SESSION_TMP/orca.out" >&2
        return 1
    }
}

orca_ready() {
    running "$ORCA_PID" || return 2
    [ -f "$ORCA_LOG" ] && grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$ORCA_LOG" 2>/dev/null
}

# start_program BINARY [ARG...]: runs it in the session's work folder (which holds the settings
# file when the program needs one), waits for its window and gives that window the keyboard.
# Sets PROGRAM_PID and PROGRAM_WINDOW.
start_program() {
    (cd "$SESSION_TMP/work" && exec "$@") &
    PROGRAM_PID=$!
    STARTED_PIDS+=("$PROGRAM_PID")
    wait_until 60 program_window || { echo "no window appeared" >&2; return 1; }
    export PROGRAM_PID PROGRAM_WINDOW
    xdotool windowfocus --sync "$PROGRAM_WINDOW"
}
