#!/usr/bin/env bash
# What the portable zip holds, checked without running it: exactly the files of the delivery in
# one folder, each file unpacked as mode 0644 and each folder marked as one (mode 0755 and the DOS
# directory flag); every program and DLL stripped; calcdesk.exe a GUI program (no console window)
# with its long-path-aware manifest, its icon and its version information, the Cyrillic texts
# intact; the qt.conf that fixes Qt's prefix to the program's folder; the default settings file as
# shipped; the read-me and licences CR LF text, the read-me with a UTF-8 byte order mark.
# Usage: zip_contents_test.sh ZIP PACKAGE_FOLDER_NAME VERSION SETTINGS_FILE OBJDUMP WINDRES PLUGIN...
# where each PLUGIN is a Qt plugin the Windows Qt has, as the zip holds it (platforms/qwindows.dll).
set -u
zip=$1
package=$2
version=$3
settings=$4
objdump=$5
windres=$6
shift 6
plugins=("$@")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../tests/support/check.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cmake -E tar xf "$zip") || exit 1
app=$tmp/$package

expected_files=(
    65535.dll
    Qt6Core.dll
    Qt6Gui.dll
    Qt6Widgets.dll
    README.txt
    calcdesk.exe
    libgcc_s_seh-1.dll
    libquadmath-0.dll
    libstdc++-6.dll
    libwinpthread-1.dll
    licenses/GCC-runtime.txt
    licenses/GPL-3.txt
    licenses/LGPL-2.1.txt
    licenses/LGPL-3.txt
    licenses/MinGW-w64.txt
    licenses/Qt.txt
    "${plugins[@]}"
    qt.conf
)
check "plugins: the Windows platform" yes \
    "$(printf '%s\n' "${plugins[@]}" | grep -qx 'platforms/qwindows.dll' && echo yes)"
check "plugins: a style" yes "$(printf '%s\n' "${plugins[@]}" | grep -qx 'styles/q.*\.dll' && echo yes)"
check "one folder at the top" "$package" "$(ls "$tmp")"
check "files" "$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)" \
    "$(cd "$app" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
# Each entry's kind, the system its attributes are for (3: Unix), its Unix mode and its DOS flags.
check "entries' modes" "file 3 0o100644 0x0
folder 3 0o40755 0x10" "$(python3 - "$zip" <<'PY' | LC_ALL=C sort -u
import sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    kind = "folder" if info.filename.endswith("/") else "file"
    attr = info.external_attr
    print(kind, info.create_system, oct(attr >> 16), hex(attr & 0xFFFF))
PY
)"

for f in calcdesk.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll libstdc++-6.dll \
    libwinpthread-1.dll libquadmath-0.dll "${plugins[@]}"; do
    check "$f: no debug sections" 0 "$("$objdump" -h "$app/$f" | grep -c ' \.debug')"
done

check "calcdesk.exe: GUI subsystem" "(Windows GUI)" \
    "$("$objdump" -p "$app/calcdesk.exe" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p')"
"$windres" -i "$app/calcdesk.exe" -O rc -o "$tmp/resources.rc" || exit 1
# windres writes a non-ASCII text as L"\x041a..." escapes: turned back into UTF-8 here.
rc_value() {
    sed -n "s/^ *VALUE \"$1\", L\?\"\(.*\)\"\$/\1/p" "$tmp/resources.rc" |
        sed 's/\\x\([0-9a-f]\{4\}\)/\\u\1/g' | xargs -0 printf '%b' | tr -d '\n'
}
# The manifest (resource 1 of type 24, RT_MANIFEST) declares the program long-path aware.
check "calcdesk.exe: manifest: longPathAware" "{urn:schemas-microsoft-com:asm.v1}assembly true" \
    "$(wrestool -x --raw --type=24 --name=1 "$app/calcdesk.exe" | python3 -c '
import sys
import xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.buffer.read())
ns = {"v3": "urn:schemas-microsoft-com:asm.v3",
      "ws": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}
aware = root.find("v3:application/v3:windowsSettings/ws:longPathAware", ns)
print(root.tag, "missing" if aware is None else aware.text.strip())
')"
check "calcdesk.exe: an icon" yes "$(grep -q 'RT_GROUP_ICON' "$tmp/resources.rc" && echo yes)"
check "calcdesk.exe: FILEVERSION" "${version//./, }, 0" \
    "$(sed -n 's/^ *FILEVERSION //p' "$tmp/resources.rc")"
check "calcdesk.exe: ProductVersion" "$version" "$(rc_value ProductVersion)"
check "calcdesk.exe: FileDescription" "Калькулятор" "$(rc_value FileDescription)"
check "calcdesk.exe: ProductName" "Калькулятор (calcdesk)" "$(rc_value ProductName)"

check "qt.conf: the prefix is the program's folder" "[Paths]|Prefix = .|" \
    "$(tr -d '\r' <"$app/qt.conf" | tr '\n' '|')"
check "default settings file" "$(md5sum <"$settings")" "$(md5sum <"$app/65535.dll")"

crlf_text() {  # every line ends with CR LF, and there is no other CR
    [ "$(tr -d '\r' <"$1" | sed 's/$/\r/' | md5sum)" = "$(md5sum <"$1")" ] && echo yes
}
for f in README.txt licenses/GCC-runtime.txt licenses/GPL-3.txt licenses/LGPL-3.txt \
    licenses/MinGW-w64.txt licenses/Qt.txt; do
    check "$f: CR LF text" yes "$(crlf_text "$app/$f")"
done
check "README.txt: byte order mark" efbbbf "$(head -c 3 "$app/README.txt" | od -An -tx1 | tr -d ' ')"
check "README.txt: names the version" yes \
    "$(grep -q "calcdesk) $version" "$app/README.txt" && echo yes)"
check "README.txt: the Qt source" yes \
    "$(grep -q -F "$(dpkg-query -W -f='${source:Package}=${source:Version}' qt6-base-dev)" \
        "$app/README.txt" && echo yes)"

finish "windows.packages.zip_contents"
