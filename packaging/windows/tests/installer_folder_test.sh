#!/usr/bin/env bash
# The installer under Wine, in a fresh prefix, into a folder of the user's choice: a silent install
# with /D= there, then a silent upgrade without /D=, which must find that copy through the uninstall
# key and replace it in place (one copy only, the user's changed 65535.dll kept); then the
# interactive uninstall with every question answered by Return, as a user in a hurry would: the
# settings file stays, since "No" is the answer the question offers first.
# The uninstaller copies itself to the temporary folder and runs from there; its windows name the
# process to wait for. Without a window manager a window takes keys only once it has the focus.
# The chosen folder's name has no blank: /D= must come unquoted, and wine quotes an argument with a
# blank when it makes the command line.
# Usage: installer_folder_test.sh SETUP_EXE
set -u
setup=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_helpers.sh"
tmp=$(mktemp -d)
trap 'stop_wine; rm -rf "$tmp"' EXIT
start_wine "$tmp/prefix" || exit 1

chosen_win='C:\Apps\calcdesk'
chosen="$WINEPREFIX/drive_c/Apps/calcdesk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\calcdesk'
copies() {  # every installed calcdesk.exe in the prefix's drive C:
    find "$WINEPREFIX/drive_c" -name calcdesk.exe | LC_ALL=C sort
}

(cd "$tmp" && timeout 120 wine "$setup" /S "/D=$chosen_win")
check "install into the chosen folder: exit status" 0 "$?"
timeout 120 wineserver -w
check "install into the chosen folder: the one copy" "$chosen/calcdesk.exe" "$(copies)"
program=$(md5sum <"$chosen/calcdesk.exe")

printf '5 4 3 2 1 0\r\n' >"$chosen/65535.dll"
changed=$(md5sum <"$chosen/65535.dll")
echo damaged >"$chosen/calcdesk.exe"
(cd "$tmp" && timeout 120 wine "$setup" /S)
check "upgrade: exit status" 0 "$?"
timeout 120 wineserver -w
check "upgrade: still the one copy, in the chosen folder" "$chosen/calcdesk.exe" "$(copies)"
check "upgrade: program replaced" "$program" "$(md5sum <"$chosen/calcdesk.exe")"
check "upgrade: changed settings file kept" "$changed" "$(md5sum <"$chosen/65535.dll")"

# visible_windows: the ids of the visible windows whose name has "calcdesk" (the uninstaller's and
# its question's, in either language), one a line
visible_windows() {
    xdotool search --onlyvisible --name calcdesk 2>/dev/null | LC_ALL=C sort
}
# wait_for_new_window KNOWN...: prints a visible window that is none of KNOWN, once there is one;
# fails after 60 s
wait_for_new_window() {
    NEW_WINDOW=
    within 60 _new_window "$@" || return 1
    echo "$NEW_WINDOW"
}
_new_window() {
    local win
    for win in $(visible_windows); do
        case " $* " in *" $win "*) ;; *) NEW_WINDOW=$win; return 0 ;; esac
    done
    return 1
}
# press_return WIN: Return into window WIN. The X focus alone does not make a window that comes
# back from behind a closed box the active one again (its Return can be lost): a click into its
# top, where there is only text, does.
press_return() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool mousemove --window "$1" 150 20 click 1
    xdotool key --delay 100 Return
}

(cd "$tmp" && exec wine "$chosen/uninstall.exe" 2>"$tmp/uninstall.log") &
STARTED_PIDS+=("$!")
if page=$(wait_for_new_window) && pid=$(xdotool getwindowpid "$page"); then
    press_return "$page"  # the confirmation page's "Uninstall"
    if question=$(wait_for_new_window "$page"); then
        check "interactive uninstall: asked about the settings file" yes yes
        press_return "$question"
        # The page takes Return once its "Close" is enabled, at the end of the uninstall, whose
        # last step removes the uninstall key; nothing on the screen shows that moment.
        key_removed() { ! wine reg query "$key" >/dev/null 2>&1; }
        within 20 key_removed
        press_return "$page"  # the last page's "Close"
    else
        check "interactive uninstall: asked about the settings file" yes no
    fi
    within 30 _ended "$pid"
    check "interactive uninstall: ended" yes "$(kill -0 "$pid" 2>/dev/null || echo yes)"
else
    check "interactive uninstall: window shown" yes no
fi
wineserver -k
timeout 60 wineserver -w
check "interactive uninstall: program removed" "" "$(copies)"
check "interactive uninstall: settings file kept unchanged" "$changed" \
    "$([ -f "$chosen/65535.dll" ] && md5sum <"$chosen/65535.dll")"

finish "windows.packages.installer_folder"
