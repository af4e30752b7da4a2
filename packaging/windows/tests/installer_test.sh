#!/usr/bin/env bash
# The installer under Wine, in a fresh prefix, silently (/S) as an administrator's script would run
# it: the first install puts the zip's files, the uninstaller, the Start-menu shortcut and the
# uninstall key of the user's list of apps in place; the program started from the shortcut (from
# another folder) shows its window and rewrites the settings file in its install folder; a second
# install over it restores a damaged program but keeps the user's changed 65535.dll; the silent
# uninstall that the key names removes the program, the shortcut and the key and keeps only the
# settings file.
# Each step that could wait on a box nobody answers is bounded, so a failure ends the test soon.
# Usage: installer_test.sh SETUP_EXE ZIP PACKAGE_FOLDER_NAME VERSION
set -u
setup=$1
zip=$2
package=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_helpers.sh"
tmp=$(mktemp -d)
trap 'stop_wine; rm -rf "$tmp"' EXIT
start_wine "$tmp/prefix" || exit 1
(cd "$tmp" && cmake -E tar xf "$zip") || exit 1
unpacked=$tmp/$package

win_var() {  # win_var NAME: the value of the Windows environment variable NAME
    wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'
}
local_app_data=$(win_var LOCALAPPDATA)
inst_win="$local_app_data\\Programs\\calcdesk"
inst=$(winepath -u "$inst_win" 2>/dev/null)
inst=${inst%/}
start_menu=$(winepath -u "$(win_var APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
shortcut="${start_menu%/}/Калькулятор (calcdesk).lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\calcdesk'

files_of() {  # files_of DIR: the files under DIR, one relative path a line, sorted
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
# registry_values: the uninstall key's values as "name=value" lines, from one reg export (which
# writes UTF-16); what reg said goes to the log if it fails.
registry_values() {
    rm -f "$tmp/key.reg"
    if ! wine reg export "$key" "$(winepath -w "$tmp/key.reg")" /y >"$tmp/reg.log" 2>&1; then
        sed 's/^/    reg export: /' "$tmp/reg.log"
        return 1
    fi
    iconv -f UTF-16 -t UTF-8 "$tmp/key.reg" | tr -d '\r' | sed -n 's/^"\([^"]*\)"=/\1=/p'
}
# key_in_registry_file: "yes" when the prefix's registry file holds the uninstall key (read once
# the prefix's server has ended and written it out)
key_in_registry_file() {
    grep -q -F '[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\calcdesk]' \
        "$WINEPREFIX/user.reg" && echo yes
}

# The first install.
(cd "$tmp" && timeout 120 wine "$setup" /S)
check "install: exit status" 0 "$?"
timeout 120 wineserver -w
check "install: files" "$( (files_of "$unpacked"; echo uninstall.exe) | LC_ALL=C sort)" \
    "$(files_of "$inst")"
check "install: the zip's program" "$(md5sum <"$unpacked/calcdesk.exe")" \
    "$(md5sum <"$inst/calcdesk.exe")"
check "install: qt.conf, which keeps Qt in the program's folder" \
    "$(md5sum <"$unpacked/qt.conf")" "$(md5sum <"$inst/qt.conf" 2>/dev/null)"
check "install: the default settings file" "$(md5sum <"$unpacked/65535.dll")" \
    "$(md5sum <"$inst/65535.dll")"
check "install: shortcut" yes "$([ -f "$shortcut" ] && echo yes)"

esc_inst=${inst_win//\\/\\\\}
expected_values=(
    "DisplayName=\"Калькулятор (calcdesk)\""
    "DisplayVersion=\"$version\""
    "Publisher=\"calcdesk developers\""
    "DisplayIcon=\"$esc_inst\\\\calcdesk.exe,0\""
    "InstallLocation=\"$esc_inst\""
    "UninstallString=\"\\\"$esc_inst\\\\uninstall.exe\\\"\""
    "QuietUninstallString=\"\\\"$esc_inst\\\\uninstall.exe\\\" /S\""
    "NoModify=dword:00000001"
    "NoRepair=dword:00000001"
)
values=$(registry_values)
check "uninstall key in the registry file" yes "$(key_in_registry_file)"
for v in "${expected_values[@]}"; do
    check "uninstall key: ${v%%=*}" "$v" "$(echo "$values" | grep -F -x -- "$v")"
done
# EstimatedSize is in KiB: the installed files' size, give or take the rounding per file.
size_kib=$((16#$(echo "$values" | sed -n 's/^EstimatedSize=dword://p')))
files_kib=$(find "$inst" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
off=$((size_kib - files_kib))
check "uninstall key: EstimatedSize $size_kib KiB, the files $files_kib KiB" yes \
    "$([ "$off" -ge -32 ] && [ "$off" -le 32 ] && echo yes)"

# The shortcut, opened from another folder as the Start menu opens it: the program starts in the
# shortcut's working folder, where its settings file is.
before=$(md5sum <"$inst/65535.dll")
(cd "$tmp" && wine start /unix "$shortcut")
if win=$(wait_for_named_window "Калькулятор"); then
    check "shortcut: window shown" yes yes
    wait_for_change "$inst/65535.dll" "$before"
    check_rewritten "shortcut: settings file" "$inst/65535.dll"
    # The program is Wine's child, not this script's: its X window names its process.
    pid=$(xdotool getwindowpid "$win")
    STARTED_PIDS+=("$pid")
    xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool key --window "$win" alt+F4
    within 30 _ended "$pid"
    check "shortcut: program ended by Alt+F4" yes "$(kill -0 "$pid" 2>/dev/null || echo yes)"
    timeout 120 wineserver -w
else
    check "shortcut: window shown" yes no
    # Whatever it started instead (an "Error" box waits for its OK) ends with the prefix's server.
    wineserver -k
fi

# A second install over the first: the program comes back whole, the user's colours stay.
printf '5 4 3 2 1 0\r\n' >"$inst/65535.dll"
echo damaged >"$inst/calcdesk.exe"
changed=$(md5sum <"$inst/65535.dll")
(cd "$tmp" && timeout 120 wine "$setup" /S)
check "second install: exit status" 0 "$?"
timeout 120 wineserver -w
check "second install: program replaced" "$(md5sum <"$unpacked/calcdesk.exe")" \
    "$(md5sum <"$inst/calcdesk.exe")"
check "second install: changed settings file kept" "$changed" "$(md5sum <"$inst/65535.dll")"
check "second install: files" "$( (files_of "$unpacked"; echo uninstall.exe) | LC_ALL=C sort)" \
    "$(files_of "$inst")"

# The silent uninstall, as the key names it. The uninstaller runs from a copy in the temporary
# folder; wineserver -w waits for that too.
quiet=$(registry_values | sed -n 's/^QuietUninstallString=//p')
uninstaller=$(echo "$quiet" | sed 's/^"\\"\(.*\)\\" \/S"$/\1/; s/\\\\/\\/g')
check "uninstaller named by the key exists" yes \
    "$([ -f "$(winepath -u "$uninstaller" 2>/dev/null)" ] && echo yes)"
(cd "$tmp" && timeout 120 wine "$uninstaller" /S)
check "uninstall: exit status" 0 "$?"
timeout 120 wineserver -w
check "uninstall: only the settings file left" 65535.dll "$(files_of "$inst")"
check "uninstall: settings file unchanged" "$changed" "$(md5sum <"$inst/65535.dll")"
check "uninstall: no sub-folders left" "" "$(cd "$inst" && find . -mindepth 1 -type d)"
check "uninstall: shortcut removed" yes "$([ ! -e "$shortcut" ] && echo yes)"
check "uninstall: key removed" "" "$(key_in_registry_file)"

finish "windows.packages.installer"
