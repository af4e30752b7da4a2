# shellcheck shell=bash
# A fresh Wine prefix on a private virtual display, for running the Windows build. Source it (it
# sources scripts/xvfb.sh too), then:
#
#   start_wine DIR [KEY NAME TYPE DATA]...
#                    starts Xvfb (exports DISPLAY) and makes a new 64-bit prefix in DIR, which
#                    must not exist yet (exports WINEPREFIX); each group of four after DIR is one
#                    more registry value set in it before anything runs there, e.g.
#                    'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 144 (display scale 1.5) or
#                    'HKCU\Control Panel\International' sDecimal REG_SZ , (decimal comma);
#   stop_wine        ends that prefix's wineserver (and every Wine process of it), then what
#                    scripts/xvfb.sh started (stop_started);
#   wine_system NAME [ARG]...
#                    runs Wine's own C:\windows\system32\NAME.exe (reg, cmd, wineboot) by its full
#                    path, which Wine loads at once; a bare name goes through start.exe, which
#                    starts the program as one more process.
#
# The prefix is the bare one that wineboot makes, plus what a Windows desktop has and the program
# relies on: Wine's own fonts in C:\windows\Fonts (Tahoma and the others; without them captions
# fall back to a serif), and "Arial" replaced by Liberation Sans (metric-compatible), since the
# window asks for Arial. The fonts that Wine finds through fontconfig besides its own are exactly
# the four Liberation Sans files of fonts-liberation (FONTCONFIG_FILE names a configuration of the
# prefix's own that lists a folder of links to them): the machine's other fonts and font settings
# never reach the prefix, and fonts-liberation2, which defines the family "Liberation Sans" again
# in other files, does not change a pixel. The AeDebug debugger is removed, so a crashing program ends at once
# instead of waiting in winedbg. Mono and Gecko are not installed (no prompts).
_wine_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$_wine_here/../xvfb.sh"

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

start_wine() {
    local dir=$1
    shift
    if [ $(($# % 4)) -ne 0 ]; then
        echo "start_wine: registry values come in groups of KEY NAME TYPE DATA" >&2
        return 1
    fi
    if [ -e "$dir" ] && [ -n "$(ls -A "$dir" 2>/dev/null)" ]; then
        echo "start_wine: $dir is not empty" >&2
        return 1
    fi
    [ -n "${DISPLAY:-}" ] && [ -n "${XVFB_PID:-}" ] || start_xvfb || return 1
    export WINEPREFIX=$dir
    export WINEARCH=win64
    mkdir -p "$dir"
    _wine_fonts "$dir/fontconfig" || return 1
    # The first program started in a new prefix makes it: Wine runs wineboot --init itself and
    # waits for it before it loads the program, here wineboot again. By a bare name that second
    # wineboot went through start.exe as one more new process, started while the session the
    # first one began was still coming up; that was the one step of the boot that ever failed
    # here: the process ended before it had started ("ShellExecuteEx failed: Internal error").
    _wine_step "$dir" wineboot --init || return 1
    # The server that made the prefix has ended and written it (wineserver -w waits for that).
    wineserver -w
    cp /usr/share/wine/fonts/*.ttf "$dir/drive_c/windows/Fonts/"
    # The registry values go in while one program holds the session open: each step then runs in
    # the same server and session, which are up before the first step starts and stay up until the
    # last one has ended. Without it each step was a session of its own, started while the one
    # before was coming down: on Debian every wineserver runs with -p0 (/usr/bin/wineserver and
    # the one Wine starts pass it), so a session begins to end as soon as its last program has
    # gone, and the next step met a server that was closing (it then waits for it to exit and
    # starts another) or one whose session was ending around it.
    _wine_hold "$dir" || return 1
    local status=0
    _wine_step "$dir" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
        /d "Liberation Sans" /f || status=1
    [ "$status" -ne 0 ] ||
        _wine_step "$dir" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
            /v Debugger /f || status=1
    while [ "$status" -eq 0 ] && [ $# -gt 0 ]; do
        _wine_step "$dir" reg add "$1" /v "$2" /t "$3" /d "$4" /f || status=1
        shift 4
    done
    # The holder ends; the session comes down by itself and the server writes the registry files
    # before it exits, which wineserver -w waits for.
    _wine_release
    wineserver -w
    return "$status"
}

# _wine_hold DIR: starts a program of the prefix that stays until _wine_release and returns once
# it runs (it has printed "up": the session's server and its processes are up), within 120 s.
_wine_hold() {
    rm -f "$1.hold"
    mkfifo "$1.hold" || return 1
    WINEDEBUG=-all,err+all wine_system cmd /c 'echo up& set /p line=' <"$1.hold" \
        >"$1.hold.log" 2>&1 &
    _WINE_HOLDER=$!
    exec {_WINE_HOLD_FD}>"$1.hold"
    rm -f "$1.hold"
    _WINE_HOLD_LOG=$1.hold.log
    if ! within 120 grep -q '^up' "$_WINE_HOLD_LOG"; then
        echo "start_wine: the program holding the session open did not start within 120 s:" >&2
        cat "$_WINE_HOLD_LOG" >&2
        echo "start_wine: load $(cut -d' ' -f1-4 /proc/loadavg); the prefix's Wine processes:" >&2
        wine_processes >&2
        _wine_release
        return 1
    fi
}

# _wine_release: ends the program that _wine_hold started (its input closes) and waits for it.
_wine_release() {
    [ -n "${_WINE_HOLDER:-}" ] || return 0
    exec {_WINE_HOLD_FD}>&-
    wait "$_WINE_HOLDER" 2>/dev/null || true
    rm -f "$_WINE_HOLD_LOG"
    _WINE_HOLDER=
}

# The Liberation Sans files the prefix sees (fonts-liberation); no other font file reaches it.
WINE_FONT_FILES=(/usr/share/fonts/truetype/liberation/LiberationSans-{Regular,Bold,Italic,BoldItalic}.ttf)

# _wine_fonts DIR: writes into DIR a fontconfig configuration that lists a folder of links to
# WINE_FONT_FILES and nothing else (no system configuration, no user's fonts), drawn as Debian's
# default configuration draws them, with its cache in DIR too, and exports FONTCONFIG_FILE naming
# it. (cmake/fonts.cmake gives the build's own drawing and the Linux tests the same.)
_wine_fonts() {
    local file
    mkdir -p "$1/fonts" "$1/cache"
    for file in "${WINE_FONT_FILES[@]}"; do
        if [ ! -f "$file" ]; then
            echo "start_wine: $file is missing (Debian package fonts-liberation)" >&2
            return 1
        fi
        ln -sf "$file" "$1/fonts/"
    done
    # The build's own configuration (cmake/fonts.cmake), for the folder DIR.
    local conf
    conf=$(<"$_wine_here/../../cmake/fonts.conf.in") || return 1
    printf '%s\n' "${conf//@fontconfig_dir@/$1}" >"$1/fonts.conf"
    export FONTCONFIG_FILE=$1/fonts.conf
    unset FONTCONFIG_PATH FONTCONFIG_SYSROOT
}

# _wine_step DIR NAME [ARG]...: one step of making the prefix DIR, quiet unless it fails; then
# what it printed, with Wine's error messages (WINEDEBUG's err class, which the tests' -all hides),
# its exit status, the load and the prefix's Wine processes at that moment are shown.
_wine_step() {
    local log="$1.step.log" status=0
    shift
    # -all first: Debian's wine prints a hint about the missing 32-bit Wine unless WINEDEBUG
    # starts with it.
    WINEDEBUG=-all,err+all wine_system "$@" >"$log" 2>&1 </dev/null || status=$?
    if [ "$status" -ne 0 ]; then
        echo "start_wine: $* failed (exit status $status):" >&2
        cat "$log" >&2
        echo "start_wine: load $(cut -d' ' -f1-4 /proc/loadavg); the prefix's Wine processes:" >&2
        wine_processes >&2
    fi
    rm -f "$log"
    return "$status"
}

# wine_processes: the processes of WINEPREFIX's Wine (its server among them), one a line: PID,
# seconds since it started, state, command line.
wine_processes() {
    local p
    for p in /proc/[0-9]*; do
        { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
        ps -o pid=,etimes=,stat=,args= -p "${p#/proc/}" 2>/dev/null || true
    done
}

wine_system() {
    local name=$1
    shift
    wine "C:\\windows\\system32\\$name.exe" "$@"
}

stop_wine() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    stop_started || true
}
