#!/usr/bin/env bash
# The package's Installed-Size is what dpkg-gencontrol counts on its files once unpacked (each
# file's size rounded up to a KiB, every folder and the root one KiB); so is the count of
# deb_installed_size.py on a small package whose files sit on both sides of a KiB, with a hard
# link and a symbolic link. Where the count fails, cpack fails and leaves neither the package nor
# SHA256SUMS in the output folder, also where an earlier run had put them there.
# Usage: installed_size_test.sh CPACK_CONFIG DEB_DIR COUNT_SCRIPT
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
config=$1
deb_dir=$2
count_script=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
deb=$(ls "$deb_dir"/*.deb)

# dpkg_count DIR: the Installed-Size that dpkg-gencontrol gives a package of the files under DIR.
mkdir -p "$tmp/source/debian"
cat >"$tmp/source/debian/control" <<'CONTROL'
Source: counted
Maintainer: calcdesk <calcdesk@invalid>

Package: counted
Architecture: all
Description: counted
CONTROL
cat >"$tmp/source/debian/changelog" <<'CHANGELOG'
counted (1) unstable; urgency=medium

  * Counted.

 -- calcdesk <calcdesk@invalid>  Thu, 01 Jan 2026 00:00:00 +0000
CHANGELOG
dpkg_count() {
    (cd "$tmp/source" && dpkg-gencontrol -O -P"$1") | sed -n 's/^Installed-Size: //p'
}

dpkg-deb -x "$deb" "$tmp/unpacked"
check "Installed-Size: dpkg's count of the unpacked package" "$(dpkg_count "$tmp/unpacked")" \
    "$(dpkg-deb -f "$deb" Installed-Size)"

fixture=$tmp/fixture
mkdir -p "$fixture/DEBIAN" "$fixture/usr/share/counted/empty"
cat >"$fixture/DEBIAN/control" <<'CONTROL'
Package: counted
Version: 1
Architecture: all
Maintainer: calcdesk <calcdesk@invalid>
Installed-Size: 1
Description: counted
CONTROL
for size in 0 1 1023 1024 1025 2049; do
    head -c "$size" /dev/zero >"$fixture/usr/share/counted/$size"
done
ln "$fixture/usr/share/counted/2049" "$fixture/usr/share/counted/2049-again"
ln -s 1024 "$fixture/usr/share/counted/link"
dpkg-deb --root-owner-group -Zgzip -b "$fixture" "$tmp/counted.deb" >/dev/null
python3 "$count_script" "$tmp/counted.deb"
dpkg-deb -x "$tmp/counted.deb" "$tmp/counted"
check "Installed-Size of the small package: dpkg's count" "$(dpkg_count "$tmp/counted")" \
    "$(dpkg-deb -f "$tmp/counted.deb" Installed-Size)"

# The count fails (a python3 that does), into a folder that holds the package and SHA256SUMS of an
# earlier run.
mkdir "$tmp/out"
cp "$deb" "$deb_dir/SHA256SUMS" "$tmp/out/"
printf '#!/bin/sh\necho "the count fails here" >&2\nexit 1\n' >"$tmp/failing-python"
chmod +x "$tmp/failing-python"
cpack -G DEB --config "$config" -B "$tmp/out" -D CPACK_CALCDESK_PYTHON="$tmp/failing-python" \
    >"$tmp/failed.log" 2>&1
status=$?
check "the count fails: its error is shown" 1 \
    "$(grep -c '^the count fails here$' "$tmp/failed.log")"
check "the count fails: cpack fails" failed \
    "$([ "$status" -ne 0 ] && echo failed || echo "$status")"
check "the count fails: neither package nor SHA256SUMS left" "" \
    "$(find "$tmp/out" -mindepth 1 -maxdepth 1 ! -name _CPack_Packages -printf '%f\n' | sort)"

finish "installed size"
