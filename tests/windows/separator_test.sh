#!/usr/bin/env bash
# The regional decimal separator under Wine: with the user's regional setting sDecimal SEPARATOR
# ("," or "."), in a fresh prefix, the number texts of the calculator, the triangle and the
# quadratic equation are written and read with it, as the cores' tests show for either
# separator, and the other one is no separator.
# Usage: separator_test.sh WINE_RUN CALCDESK_EXE SETTINGS_FILE SEPARATOR PICTURES_DIR
# The pictures of the quadratic's labels for SEPARATOR are in PICTURES_DIR; a grab that differs is
# kept in $PICTURES_OUT.
set -u
run=$(realpath "$1")
exe=$(realpath "$2")
settings=$(realpath "$3")
s=$4
pictures=$(realpath "$5")
case "$s" in
    ,) o=. row=comma ;;
    .) o=, row=point ;;
    *) echo "SEPARATOR is , or ." >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/windows/wine.sh"
source "$here/../support/check.sh"
source "$here/../support/wine_program.sh"
source "$here/window_reading.sh"
start_in_own_prefix "$s" "$settings" "$run" "$exe" || exit 1
click() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; }  # a calculator key
exchange=(228 248)  # "1||||2": the display into the entry, the entry into the display
pi=(260 216)
separator_key=(100 184)

# Written: the display from typed entries, read back by the exchange key, which reads it too.
check "calculator panel" 281x329 "$(panel_key alt+1 281x329)"
xdotool type --delay 80 "2${s}5=*12345="
click "${exchange[@]}"
check_copied "2${s}5 * 12345 in the display" "3${s}086E04" ctrl+a ctrl+c
click "${pi[@]}"
check_copied "pi" "3${s}142" ctrl+a ctrl+c
# The separator key and the entry's filter take this separator only.
xdotool key --delay 80 ctrl+a
xdotool type --delay 80 "1${o}5"
click "${separator_key[@]}"
click "${separator_key[@]}"
check_copied "1 ${o} 5 typed, the separator key twice" "15${s}" ctrl+a ctrl+c
# Read: a pasted entry with the other separator is no number.
offer_clipboard "1${o}5"
xdotool key --delay 80 ctrl+a ctrl+v
pasted_offer "1${o}5 pasted"
xdotool type --delay 80 "="
check_error_box "1${o}5 =" "'1${o}5' is not a valid floating point value."

# The triangle 3, 4, 6 with c pasted as "6${s}0": its angle ABC and inner radius r.
check "triangle panel" 281x201 "$(panel_key alt+2 281x201)"
xdotool type --delay 80 "3	4	"
offer_clipboard "6${s}0"
paste_by_menu "c pasted"
# Tab to "Вычеслить", whose Space solves; back to ABC, and on to r.
xdotool key --delay 80 Tab Tab Tab Tab Tab Tab Tab Tab Tab space
check_field "triangle ABC" "36${s}34" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
    shift+Tab shift+Tab shift+Tab
check_field "triangle r" "0${s}8205" Tab Tab Tab Tab Tab Tab Tab
# The triangle reads its own texts again: a second "Вычеслить" keeps every field.
xdotool key --delay 80 Tab space
check_field "triangle ABC after a second solve" "36${s}34" shift+Tab shift+Tab shift+Tab \
    shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab

# The quadratic 0${s}5x^2 - 1 = 0 with a pasted as "0${s}5", solved by Enter: its labels, which
# nothing can copy, by their picture.
check "quadratic panel" 281x201 "$(panel_key alt+3 281x201)"
offer_clipboard "0${s}5"
paste_by_menu "a pasted"
xdotool key --delay 80 Tab 0 Tab minus 1 Return
check_picture "quadratic 0${s}5 0 -1: ax^2+c=0, x1=1${s}414;x2=-1${s}414." \
    "$pictures/quadratic_$row.png" 145x105+56+48

close_by alt+F4 "$WIN" "$exe" "$APP"
check "closed by Alt+F4: exit code" 0 "$STATUS"
finish "windows.separator.$row"
