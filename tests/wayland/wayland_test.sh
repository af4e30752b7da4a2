#!/usr/bin/env bash
# The installed program on a headless Wayland compositor (weston), with no X display at all:
# it comes up with no warning on its output and rewrites its settings file; a missing settings
# file still shows the "Error" box and ends with status 217 and the line on standard error; and
# SIGTERM ends it at once, leaving the settings file as start-up wrote it.
#
# "Came up" is the compositor's own word: weston logs the protocol (its "proto" log scope), and
# the program's window is up once weston has sent its surface wl_surface.enter for the output,
# which it does when the first frame is committed and the window is placed on the screen.
# Usage: wayland_test.sh BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
source "$here/lsan_options.sh"
build=$1
tmp=$(mktemp -d)
started=()
weston_pid=""
stop_started() {
    local i helper
    # Newest first, so the program goes before its compositor and bus; weston's own helper
    # clients (its shell's panel) before weston.
    if [ -n "$weston_pid" ]; then
        for helper in $(ps -o pid= --ppid "$weston_pid"); do
            kill "$helper" 2>/dev/null
        done
    fi
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[$i]}" 2>/dev/null
        wait "${started[$i]}" 2>/dev/null
    done
    started=()
}
trap 'exec 5>&- 2>/dev/null; stop_started; rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; echo "FAILED: cmake --install"; exit 1; }
bin="$tmp/prefix/bin/calcdesk"

# window_up TITLE PID: waits up to 10 s of wall-clock time (while PID runs) until the toplevel titled TITLE has
# entered the output; sets TOPLEVEL to "xdg_toplevel@N" and TOPLEVEL_CLIENT to its client as the
# log names it then, else both to "". Weston names a client "0x55d0c0a1b2c0" up to version 13 and
# "0x55d0c0a1b2c0 (PID 4242)" from 14 on.
window_up() {
    TOPLEVEL=""
    TOPLEVEL_CLIENT=""
    within 10 _window_up "$1" "$2" && [ -n "$TOPLEVEL" ]
}
_window_up() {
    local title=$1 pid=$2 line client toplevel xdg_surface surface
    line=$(grep -F "xdg_toplevel@" "$log" | grep -F ".set_title(\"$title\")" | head -n 1)
    if [ -n "$line" ]; then
        client=$(sed -E 's/.* client (0x[0-9a-f]+( \(PID [0-9]+\))?) rq .*/\1/' <<<"$line")
        toplevel=$(sed -E 's/.* rq (xdg_toplevel@[0-9]+)\..*/\1/' <<<"$line")
        xdg_surface=$(grep -F "client $client rq " "$log" |
            grep -F ".get_toplevel(new id $toplevel)" | head -n 1 |
            sed -E 's/.* rq (xdg_surface@[0-9]+)\..*/\1/')
        surface=$(grep -F "client $client rq " "$log" |
            grep -F ".get_xdg_surface(new id $xdg_surface, " | head -n 1 |
            sed -E 's/.*, (wl_surface@[0-9]+)\).*/\1/')
        if [ -n "$surface" ] &&
            grep -qF "client $client ev $surface.enter(wl_output@" "$log"; then
            TOPLEVEL=$toplevel
            TOPLEVEL_CLIENT=$client
            return 0
        fi
    fi
    # A program that has ended brings no window up: no use waiting on.
    ! kill -0 "$pid" 2>/dev/null
}
# toplevel_sent REQUEST: whether the window's own client sent REQUEST on it, e.g.
# "set_min_size(41, 201)".
toplevel_sent() {
    grep -qF "client $TOPLEVEL_CLIENT rq $TOPLEVEL.$1" "$log" && echo yes || echo no
}

# The compositor, with its own runtime folder, no input method and no X server; the protocol log
# is the test's view of the screen.
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
printf '[input-method]\npath=\n' >"$tmp/weston.ini"
log="$tmp/weston.log"
weston --backend=headless-backend.so --socket=calcdesk-test --idle-time=0 \
    --config="$tmp/weston.ini" --logger-scopes=log,proto --log="$log" >"$tmp/weston.out" 2>&1 &
weston_pid=$!
started+=("$weston_pid")
_weston_up() { [ -S "$XDG_RUNTIME_DIR/calcdesk-test" ] || ! kill -0 "$weston_pid" 2>/dev/null; }
within 10 _weston_up
if [ ! -S "$XDG_RUNTIME_DIR/calcdesk-test" ]; then
    cat "$tmp/weston.out" "$log" 2>/dev/null
    echo "FAILED: weston did not start"
    exit 1
fi
export WAYLAND_DISPLAY=calcdesk-test QT_QPA_PLATFORM=wayland

# A good start: the window comes up, with nothing on the program's output.
mkdir "$tmp/good"
printf '+20 9 017 10 11 12\r\n' >"$tmp/good/65535.dll"
(cd "$tmp/good" && exec "$bin" >"$tmp/good.out" 2>&1) &
app=$!
started+=("$app")
window_up "Калькулятор" "$app"
check "the window came up on the Wayland output" yes "$([ -n "$TOPLEVEL" ] && echo yes || echo no)"
if [ -n "$TOPLEVEL" ]; then
    check "its app id is the menu entry's" yes "$(toplevel_sent 'set_app_id("calcdesk")')"
    check "it is fixed at the side bar's 41 x 201" "yes yes" \
        "$(toplevel_sent 'set_min_size(41, 201)') $(toplevel_sent 'set_max_size(41, 201)')"
fi
check "settings file rewritten at start: size" 3852 "$(stat -c %s "$tmp/good/65535.dll")"
check "settings file rewritten at start: line 1" "20 9 17 10 11 12" \
    "$(head -n 1 "$tmp/good/65535.dll" | tr -d '\r')"

# SIGTERM: the program sets no handler for it, so it ends at once by the signal (status 128 + 15);
# nothing is written at the end, so the settings file stays as start-up wrote it.
written=$(md5sum <"$tmp/good/65535.dll")
kill -TERM "$app"
wait_exit "$app" 10
check "SIGTERM: ended by the signal" 143 "$STATUS"
check "SIGTERM: settings file as start-up wrote it" "$written" "$(md5sum <"$tmp/good/65535.dll")"
check "SIGTERM: nothing else in its folder" 65535.dll "$(ls -A "$tmp/good")"
check "nothing on the program's output" "" "$(cat "$tmp/good.out")"

# A missing settings file: the "Error" box comes up on Wayland too. The compositor has no seat,
# so the box's OK is pressed the way a screen reader presses it, over a private D-Bus bus.
cat >"$tmp/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$tmp/bus.conf" --nofork --print-address=1 >"$tmp/bus.address" \
    2>/dev/null &
started+=("$!")
address=""
_bus_up() { address=$(head -n 1 "$tmp/bus.address"); [ -n "$address" ]; }
within 10 _bus_up
[ -n "$address" ] || { echo "FAILED: dbus-daemon did not start"; exit 1; }
mkfifo "$tmp/press"
/usr/bin/python3 "$here/press_ok.py" "$address" <"$tmp/press" >"$tmp/press.out" 2>&1 &
presser=$!
started+=("$presser")
exec 5>"$tmp/press"
within 10 grep -qx ready "$tmp/press.out"
check "the accessibility stand-in serves" ready "$(head -n 1 "$tmp/press.out")"

# Under the sanitizer build LeakSanitizer checks the program as it ends here: lsan.supp in this
# folder adds what Qt's Wayland client keeps to the end to the run's own suppressions, and whole
# stacks are unwound so that a suppression can see where a leak comes from.
supp="$tmp/lsan.supp"
cat "$here/lsan.supp" >"$supp"
run_supp=$(lsan_suppressions "${LSAN_OPTIONS:-}")
[ -z "$run_supp" ] || cat "$run_supp" >>"$supp"
mkdir "$tmp/missing"
(cd "$tmp/missing" && exec env DBUS_SESSION_BUS_ADDRESS="$address" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$supp" \
    "$bin" >"$tmp/missing.out" 2>"$tmp/missing.err") &
app=$!
started+=("$app")
window_up "Error" "$app"
check "missing: the box came up on the Wayland output" yes \
    "$([ -n "$TOPLEVEL" ] && echo yes || echo no)"
echo press >&5
wait_exit "$app" 10
check "missing: exit status" 217 "$STATUS"
check "missing: the line on standard error, and nothing else" yes \
    "$(grep -Eqx "Runtime error 217 at [0-9A-F]{8}: $tmp/missing/65535\.dll: File not found" \
        "$tmp/missing.err" && [ "$(wc -l <"$tmp/missing.err")" -eq 1 ] && echo yes ||
        { sed 's/^/    stderr: /' "$tmp/missing.err" >&2; echo no; })"
check "missing: nothing on standard output" "" "$(cat "$tmp/missing.out")"
check "missing: nothing created" "" "$(ls -A "$tmp/missing")"
exec 5>&-
wait_exit "$presser" 10
check "the box's OK was pressed" "0 pressed" "$STATUS $(tail -n 1 "$tmp/press.out")"

finish wayland
