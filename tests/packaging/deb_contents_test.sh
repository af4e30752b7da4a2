#!/usr/bin/env bash
# The built .deb: its control fields, its exact file list with modes and owners, the shipped
# settings file and manual pages byte for byte, the changelog's version, and that the menu entry
# names what the package installs.
# Usage: deb_contents_test.sh DEB_DIR SETTINGS_FILE MAN_SOURCE_DIR [ARCH]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
deb=$(ls "$1"/*.deb)
settings=$2
man_src=$3

check "package name" calcdesk "$(dpkg-deb -f "$deb" Package)"
# A cross build's package is for its target (ARCH), any other for this machine.
arch=${4:-$(dpkg --print-architecture)}
check "architecture" "$arch" "$(dpkg-deb -f "$deb" Architecture)"
check "recommends" "fonts-liberation, qt6-wayland" "$(dpkg-deb -f "$deb" Recommends)"
# Each library the program links against comes from its Debian package, with a lowest version:
# the package that holds the library on the machine that built the .deb (Qt Core is libqt6core6
# on Debian 12, libqt6core6t64 on Debian 13).
depends=$(dpkg-deb -f "$deb" Depends | tr -d '\n' | sed 's/, */\n/g')
echo "Depends: $(tr '\n' ' ' <<<"$depends")"
multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
for lib in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libstdc++.so.6 libc.so.6; do
    package=$(dpkg-query -S "*/$multiarch/$lib" 2>/dev/null | sed -n '1s/[:,].*//p')
    check "depends on ${package:-the package of $lib}, with a lowest version" 1 \
        "$(awk -v p="$package" '$1 == p && $2 == "(>=" { n++ } END { print n + 0 }' <<<"$depends")"
done

expected=$(
    cat <<'LIST'
-rwxr-xr-x root/root ./usr/bin/calcdesk
-rwxr-xr-x root/root ./usr/bin/calcdesk-launch
-rw-r--r-- root/root ./usr/share/applications/calcdesk.desktop
-rw-r--r-- root/root ./usr/share/calcdesk/65535.dll
-rw-r--r-- root/root ./usr/share/doc/calcdesk/changelog.gz
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/calcdesk.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/calcdesk.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/calcdesk.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/calcdesk.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/calcdesk.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/calcdesk.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/calcdesk.svg
-rw-r--r-- root/root ./usr/share/man/man1/calcdesk-launch.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/calcdesk.1.gz
-rw-r--r-- root/root ./usr/share/man/ru/man1/calcdesk-launch.1.gz
-rw-r--r-- root/root ./usr/share/man/ru/man1/calcdesk.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/calcdesk.metainfo.xml
LIST
)
actual=$(dpkg-deb -c "$deb" | awk '$NF !~ /\/$/ {print $1, $2, $NF}' | LC_ALL=C sort -k 3)
check "file list" "$expected" "$actual"

member() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$1"; }
member ./usr/share/calcdesk/65535.dll | cmp -s - "$settings"
check "shipped settings file is the default, byte for byte" 0 $?

for page in man1/calcdesk.1 man1/calcdesk-launch.1 ru/man1/calcdesk.1 ru/man1/calcdesk-launch.1; do
    source_page="$man_src/${page/man1\//}"
    member "./usr/share/man/$page.gz" | gzip -dc | cmp -s - "$source_page"
    check "$page: the page as written" 0 $?
done
# The newest entry is this version, or the work since it ("VERSION+unreleased").
version=$(dpkg-deb -f "$deb" Version)
top=$(member ./usr/share/doc/calcdesk/changelog.gz | gzip -dc | dpkg-parsechangelog -l - -S Version)
check "changelog's newest entry is this version" yes \
    "$([ "$top" = "$version" ] || [ "$top" = "$version+unreleased" ] && echo yes || echo "no: $top")"

entry=$(member ./usr/share/applications/calcdesk.desktop)
exec_name=$(sed -n 's/^Exec=//p' <<<"$entry")
icon_name=$(sed -n 's/^Icon=//p' <<<"$entry")
check "menu entry starts the launcher" calcdesk-launch "$exec_name"
check "the launcher is in the package" 1 \
    "$(grep -c "^-rwxr-xr-x root/root ./usr/bin/$exec_name\$" <<<"$actual")"
check "the entry's icon is in the package" 1 \
    "$(grep -c "/hicolor/scalable/apps/$icon_name.svg\$" <<<"$actual")"
check "the metainfo launches the entry" 1 \
    "$(member ./usr/share/metainfo/calcdesk.metainfo.xml |
        grep -c '<launchable type="desktop-id">calcdesk.desktop</launchable>')"

finish "deb contents"
