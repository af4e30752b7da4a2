#!/usr/bin/env bash
# Every mode of the Windows build under Wine with the keyboard alone, as a user without a mouse
# goes through them (Alt+1 … Alt+5, Tab, Space, typed digits and operations, the Menu key for a
# field's context menu), in a fresh prefix with the decimal comma of Russian regional settings;
# each result read back as such a user can: the calculator's display through the exchange key
# into the entry, the entry and fields copied to the clipboard, the error box by Ctrl+C, the
# quadratic's labels (which nothing can copy) by their picture. The colour settings then save a
# changed colour into the settings file, by then a symbolic link, which stays one.
# Usage: keyboard_test.sh WINE_RUN CALCDESK_EXE SETTINGS_FILE PICTURES_DIR
set -u
run=$(realpath "$1")
exe=$(realpath "$2")
settings=$(realpath "$3")
pictures=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/windows/wine.sh"
source "$here/../support/check.sh"
source "$here/../support/wine_program.sh"
source "$here/window_reading.sh"
start_in_own_prefix , "$settings" "$run" "$exe" || exit 1
check "window at start" 41x201 "$(wait_for_client "$WIN" 41x201)"
# repeated N KEY: sets KEYS to N times KEY.
repeated() {
    local i
    KEYS=()
    for ((i = 0; i < $1; i++)); do KEYS+=("$2"); done
}

# The calculator: 2 = + 3 = gives 5. The exchange key, 41 Tabs from the entry, brings the
# display into the entry; Alt+1 goes back into the entry.
check "Alt+1: the calculator" 281x329 "$(panel_key alt+1 281x329)"
xdotool type --delay 80 "2=+3="
repeated 41 Tab
xdotool key --delay 30 "${KEYS[@]}" space alt+1
check_copied "2 = + 3 =: the display" 5 ctrl+a ctrl+c
# The entry 5 into the display, then 5 / 0.
xdotool type --delay 80 "=/0="
check_error_box "5 / 0 =" "Floating point division by zero."

# The triangle 3, 4, 6: "Вычеслить" after the eleven fields; ABC read back by Shift+Tab.
check "Alt+2: the triangle" 281x201 "$(panel_key alt+2 281x201)"
xdotool type --delay 80 "3	4	6"
repeated 9 Tab
xdotool key --delay 80 "${KEYS[@]}" space
repeated 8 shift+Tab
check_field "triangle 3 4 6: ABC" "36,34" "${KEYS[@]}"
check_field "triangle 3 4 6: S" "5,333" Tab Tab Tab Tab

# The quadratic x^2 - 3x + 2: "Вычислить" after the three fields.
check "Alt+3: the quadratic" 281x201 "$(panel_key alt+3 281x201)"
xdotool type --delay 80 "1	-3	2	"
xdotool key --delay 80 space
check_picture "quadratic 1 -3 2: ax^2+bx+c=0, x1=1;x2=2." "$pictures/quadratic_keyboard.png" \
    145x105+56+48
# The comparison tells a label one character off: x^2 - 4x + 3 shows "x1=1;x2=3.". (Shift+Tab
# selects a field's whole text; a minus is taken only at the start of an empty field.)
xdotool key --delay 80 shift+Tab 3 shift+Tab BackSpace minus 4 Tab Tab space
check_picture_differs "quadratic 1 -4 3: x1=1;x2=3." "$pictures/quadratic_keyboard.png" \
    145x105+56+48

# The converter: 11111111 in Bin, "=" four Tabs on; Hex and Dec read back by Shift+Tab.
check "Alt+4: the converter" 281x225 "$(panel_key alt+4 281x225)"
xdotool type --delay 80 "11111111"
xdotool key --delay 80 Tab Tab Tab Tab space
check_field "converter 11111111: Hex" ff shift+Tab
check_field "converter 11111111: Dec" 255 shift+Tab
check_field "converter 11111111: Oct" 377 shift+Tab

# The menu: Alt+5 puts the focus on "Окраска", whose Space opens the colour settings with the
# focus in "Окно 1"; its colour becomes 5; Tab six times reaches "назад", whose Space saves.
# The file is a symbolic link by then, as a user may keep it elsewhere: the save keeps the link
# and replaces the file it points to (the program holds no file open between saves).
mkdir "$TMP/work/real"
mv "$FILE" "$TMP/work/real/colours.dll"
ln -s real/colours.dll "$FILE"
before=$(md5sum <"$FILE")
check "Alt+5: the menu" 161x201 "$(panel_key alt+5 161x201)"
check "colour settings open" 193x201 "$(panel_key space 193x201)"
xdotool key --delay 80 ctrl+a 5 Tab Tab Tab Tab Tab Tab space
check "colour settings closed" 161x201 "$(wait_for_client "$WIN" 161x201)"
wait_for_change "$FILE" "$before"
check "saved by назад: line 1" "5 9 17 10 11 12" "$(head -n 1 "$FILE" | tr -d '\r')"
check "saved by назад: size (line 1 a character shorter)" 3851 "$(stat -L -c %s "$FILE")"
check "saved by назад: CR LF lines" yes "$(crlf_lines "$FILE")"
check "saved by назад: still a link to the same file" real/colours.dll "$(readlink "$FILE")"
check "saved by назад: nothing else in the folders" "./65535.dll ./real ./real/colours.dll" \
    "$(cd "$TMP/work" && find . -mindepth 1 | LC_ALL=C sort | xargs)"

# Alt+F4 closes the window and ends the program.
close_by alt+F4 "$WIN" "$exe" "$APP"
check "closed by Alt+F4: exit code" 0 "$STATUS"
finish windows.keyboard
