#!/usr/bin/env bash
# Making a fresh prefix (start_wine): every registry step runs in one Wine session, which is up
# before the first step starts and stays up until the last has ended, however long the steps
# take apart. Debian's wineserver ends its session about 2 s after the last program of it has
# gone (-p0); steps that each were a session of their own met, on a loaded machine, a server that
# was coming down, and a "reg add" ended with status 1 and no word. Here the steps are held 3 s
# apart, longer than such a session outlives its last program, and the prefix's server is looked
# for as each step starts and as it ends: it must be there every time, and always the same one.
# The values must then be in the prefix's registry files, which the server writes as it ends.
# Usage: prefix_test.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/windows/wine.sh"
source "$here/../support/check.sh"
tmp=$(mktemp -d)
trap 'stop_wine; rm -rf "$tmp"' EXIT
unset DISPLAY WINEPREFIX

# The prefix's servers now, by PID (none: "none").
servers() {
    local pids
    pids=$(wine_processes | awk '$4 ~ /wineserver/ { print $1 }' | sort -n | tr '\n' ' ')
    echo "${pids:-none}"
}
# Each registry step waits 3 s, and notes the servers as it starts and as it ends.
eval "$(declare -f _wine_step | sed '1s/^_wine_step/_wine_step_now/')"
_wine_step() {
    [ "$2" = reg ] || { _wine_step_now "$@"; return; }
    local status=0
    sleep 3
    echo "$3 $4 ${6:-}: start: $(servers)" >>"$tmp/servers"
    _wine_step_now "$@" || status=$?
    echo "$3 $4 ${6:-}: end: $(servers)" >>"$tmp/servers"
    return "$status"
}
key='HKCU\Software\calcdesk prefix test'
start_wine "$tmp/prefix" "$key" first REG_SZ "один" "$key" second REG_DWORD 2
check "the prefix is made" 0 "$?"
sed 's/^/    server at /' "$tmp/servers"
check "steps seen" 8 "$(wc -l <"$tmp/servers")"
check "the same one server at every step's start and end" yes "$(
    seen=$(sed 's/.*: //' "$tmp/servers" | sort -u)
    [[ $seen =~ ^[0-9]+\ $ ]] && echo yes || echo "no: ${seen//$'\n'/ }")"
values=$(sed -n '/^\[Software\\\\calcdesk prefix test\]/,/^$/p' "$tmp/prefix/user.reg")
check "first value" yes "$(grep -qx '"first"="\\x43e\\x434\\x438\\x43d"' <<<"$values" && echo yes || echo "no: $values")"
check "second value" yes "$(grep -qx '"second"=dword:00000002' <<<"$values" && echo yes || echo "no: $values")"
check "Arial replaced" yes "$(grep -q '^"Arial"="Liberation Sans"' "$tmp/prefix/user.reg" && echo yes || echo no)"
finish windows.prefix_session
