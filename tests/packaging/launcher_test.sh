#!/usr/bin/env bash
# The launcher on its own, beside a stand-in for the program that reports the folder it was
# started in: the choice of the data folder, the first-start copy of the default settings file,
# what is kept, how it fails, that names from the environment are only ever names, and that a
# link to the launcher starts the program beside the launcher, not one beside the link.
# Usage: launcher_test.sh LAUNCHER SETTINGS_FILE
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
launcher=$(realpath "$1")
settings=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# An installed tree at a path with spaces, quotes and shell syntax in it.
prefix="$tmp/pre fix 'a' \"b\" \$(touch PWNED)"
mkdir -p "$prefix/bin" "$prefix/share/calcdesk"
cp "$launcher" "$prefix/bin/calcdesk-launch"
cp "$settings" "$prefix/share/calcdesk/65535.dll"
cat >"$prefix/bin/calcdesk" <<'FAKE'
#!/bin/sh
printf 'started in <%s> with %s arguments\n' "$PWD" "$#"
FAKE
chmod +x "$prefix/bin/calcdesk-launch" "$prefix/bin/calcdesk"

# A program of the same name that must never be started, wherever the environment points.
evil="$tmp/evil"
mkdir -p "$evil/bin"
printf '#!/bin/sh\necho EVIL\n' >"$evil/bin/calcdesk"
chmod +x "$evil/bin/calcdesk"

# launch [VAR=VALUE...]: runs the launcher with a clean environment plus the given variables
# from $tmp/cwd; sets out (its output, stdout and stderr) and rc.
launch() {
    mkdir -p "$tmp/cwd"
    out=$(cd "$tmp/cwd" && env -i PATH="$evil/bin:/usr/bin:/bin" "$@" \
        "$prefix/bin/calcdesk-launch" 2>&1)
    rc=$?
}
started_in() { printf 'started in <%s> with 0 arguments' "$1"; }

# XDG_DATA_HOME, not yet there, with every awkward character a folder name can hold.
xdg="$tmp/x d g 'q' \"qq\" \`touch PWNED\` \$(touch PWNED) ; * ?
line"
launch HOME="$tmp/home" XDG_DATA_HOME="$xdg"
check "XDG_DATA_HOME: exit status" 0 "$rc"
check "XDG_DATA_HOME: started in its calcdesk folder" "$(started_in "$xdg/calcdesk")" "$out"
cmp -s "$settings" "$xdg/calcdesk/65535.dll"
check "XDG_DATA_HOME: default settings file copied byte for byte" 0 $?
check "XDG_DATA_HOME: nothing else left there" "65535.dll" "$(ls -A "$xdg/calcdesk")"
check "XDG_DATA_HOME: HOME left alone" 1 "$([ -e "$tmp/home" ]; echo $?)"

# Without XDG_DATA_HOME, or with a relative one (not valid, so ignored): HOME's .local/share.
home="$tmp/ho me 'h'"
for xdg_value in unset "" "relative/data"; do
    rm -rf "$home" "$tmp/cwd"
    if [ "$xdg_value" = unset ]; then
        launch HOME="$home"
    else
        launch HOME="$home" XDG_DATA_HOME="$xdg_value"
    fi
    check "XDG_DATA_HOME $xdg_value: started in HOME's data folder" \
        "$(started_in "$home/.local/share/calcdesk")" "$out"
    cmp -s "$settings" "$home/.local/share/calcdesk/65535.dll"
    check "XDG_DATA_HOME $xdg_value: default settings file copied" 0 $?
    check "XDG_DATA_HOME $xdg_value: nothing made where it was started" "" "$(ls -A "$tmp/cwd")"
done

# A settings file that is already there is the user's: kept as it is.
printf '1 2 3 4 5 6\r\nmine\r\n' >"$home/.local/share/calcdesk/65535.dll"
launch HOME="$home"
check "existing settings file: started" "$(started_in "$home/.local/share/calcdesk")" "$out"
check "existing settings file: kept" "$(printf '1 2 3 4 5 6\r\nmine\r\n' | od -c)" \
    "$(od -c <"$home/.local/share/calcdesk/65535.dll")"

# So is a link there, even one that leads nowhere yet (to a file on a disk that is not mounted):
# left as it is, not replaced by the default file; the program then says what it finds.
mv "$home/.local/share/calcdesk/65535.dll" "$tmp/mine.dll"
ln -s "$tmp/not mounted/65535.dll" "$home/.local/share/calcdesk/65535.dll"
launch HOME="$home"
check "dangling link: started" "$(started_in "$home/.local/share/calcdesk")" "$out"
check "dangling link: kept" "$tmp/not mounted/65535.dll" \
    "$(readlink "$home/.local/share/calcdesk/65535.dll")"
check "dangling link: nothing else in the data folder" "65535.dll" \
    "$(ls -A "$home/.local/share/calcdesk")"
mv -f "$tmp/mine.dll" "$home/.local/share/calcdesk/65535.dll"

# run_in DIR PATH [NAME=VALUE]... COMMAND...: what COMMAND prints, run in DIR with PATH, HOME and
# the variables given alone.
run_in() { (cd "$1" && env -i PATH="$2" HOME="$home" "${@:3}" 2>&1); }
mine=$(started_in "$home/.local/share/calcdesk")

# Started by a relative path, with CDPATH pointing at another tree: still the program beside it.
mkdir -p "$evil/tree/bin"
cp "$evil/bin/calcdesk" "$evil/tree/bin/calcdesk"
check "relative path and CDPATH: the program beside it" "$mine" \
    "$(run_in "$prefix" "$evil/bin:/usr/bin:/bin" CDPATH="$evil/tree" sh bin/calcdesk-launch)"
check "bare name from its own folder: the program beside it" "$mine" \
    "$(run_in "$prefix/bin" "$evil/bin:/usr/bin:/bin" sh calcdesk-launch)"

# Started through symbolic links in other folders (a link in ~/bin is how a program is put on
# the PATH), each with a stand-in program beside it: the program beside the launcher itself.
links="$tmp/li nks 'l'"
mkdir -p "$links/bin" "$links/chain"
cp "$evil/bin/calcdesk" "$links/bin/calcdesk"
cp "$evil/bin/calcdesk" "$links/chain/calcdesk"
ln -s "$prefix/bin/calcdesk-launch" "$links/chain/calcdesk-launch"
ln -s ../chain/calcdesk-launch "$links/bin/calcdesk-launch"
check "a relative link to a link, found on the PATH: the program beside the launcher" "$mine" \
    "$(run_in "$tmp/cwd" "$links/bin:/usr/bin:/bin" calcdesk-launch)"
check "a link by its bare name from its own folder: the program beside the launcher" "$mine" \
    "$(run_in "$links/chain" "$evil/bin:/usr/bin:/bin" sh calcdesk-launch)"

# Failures: a message, a non-zero status, the program not started, nothing half made.
launch
check "no HOME nor XDG_DATA_HOME: fails" "1 calcdesk-launch: neither XDG_DATA_HOME nor HOME names an absolute folder" "$rc $out"
launch HOME="relative"
check "relative HOME: fails" 1 "$rc"

touch "$tmp/a file"
launch HOME="$home" XDG_DATA_HOME="$tmp/a file/data"
check "data folder cannot be made: fails without starting" 1 "$rc"
check "data folder cannot be made: says so" 1 \
    "$(grep -c '^calcdesk-launch: cannot make the data folder$' <<<"$out")"

rm "$prefix/share/calcdesk/65535.dll"
rm -rf "$home"
launch HOME="$home"
check "shipped settings file missing: fails" \
    "1 calcdesk-launch: the default settings file is missing from the installation" "$rc $out"
check "shipped settings file missing: nothing in the data folder" "" \
    "$(ls -A "$home/.local/share/calcdesk")"

check "nothing from the environment was run" "" "$(find "$tmp" -name PWNED)"
finish "launcher"
