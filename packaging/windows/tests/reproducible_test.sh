#!/usr/bin/env bash
# The Windows packages made again from the same build tree a second later, in a time zone other
# than UTC, are the same bytes as the fixture's, and SHA256SUMS holds their sums; the zip's entries
# are in the order of their paths, each dated by the commit's time, with no extra field; every PE
# file in it is dated by the commit's time too. (SOURCE_DATE_EPOCH unset, as
# packaging/windows/build leaves it.)
# Usage: reproducible_test.sh PACKAGES_CONFIG PACKAGES_CMAKE BUILD_DIR PACKAGE_FOLDER_NAME SOURCE_DIR
set -u
config=$1
packages=$2
build=$3
package=$4
source_dir=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../tests/support/check.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset SOURCE_DATE_EPOCH CALCDESK_SIGN_PKCS12 CALCDESK_SIGN_PASSWORD_FILE

check "SHA256SUMS beside the packages" "$package.zip: OK
$package-setup.exe: OK" "$(cd "$build" && sha256sum -c SHA256SUMS 2>&1)"
sleep 1
# 5 h 45 min east of UTC, a zone that no machine running this is likely to be in.
TZ=XYZ-5:45 cmake -DCONFIG="$config" -DOUT_DIR="$tmp/again" -P "$packages" >"$tmp/again.log" 2>&1
check "made again: exit status" 0 "$?"
for f in "$package.zip" "$package-setup.exe" SHA256SUMS; do
    check "made again: $f the same bytes" 0 "$(cmp "$build/$f" "$tmp/again/$f" >&2; echo $?)"
done

if [ ! -e "$source_dir/.git" ]; then
    finish "windows.packages.reproducible"
    exit
fi
# The builder need not own the checkout; git would refuse it as of "dubious ownership".
commit_time=$(git -c safe.directory="$(cd "$source_dir" && pwd -P)" -C "$source_dir" \
    log -1 --format=%ct)
# Each entry as "name date extra-field-length", in the zip's order.
python3 - "$build/$package.zip" >"$tmp/entries" <<'PY'
import calendar, sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    print(info.filename, calendar.timegm(info.date_time + (0, 0, 0)), len(info.extra))
PY
check "zip: entries in the order of their paths" "$(cut -d' ' -f1 "$tmp/entries" | LC_ALL=C sort)" \
    "$(cut -d' ' -f1 "$tmp/entries")"
# DOS time counts every second second.
check "zip: every entry dated by the commit, no extra field" "$((commit_time / 2 * 2)) 0" \
    "$(cut -d' ' -f2- "$tmp/entries" | sort -u)"
# Each PE file's header time (TimeDateStamp, at 8 bytes past the "PE" signature), as "name time".
python3 - "$build/$package.zip" >"$tmp/pe_times" <<'PY'
import struct, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
for name in archive.namelist():
    data = archive.read(name)
    if data[:2] == b"MZ":
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] == b"PE\0\0":
            print(name, struct.unpack_from("<I", data, pe + 8)[0])
PY
check "PE files: ten" 10 "$(wc -l <"$tmp/pe_times")"
check "PE files: each dated by the commit" "$commit_time" "$(cut -d' ' -f2 "$tmp/pe_times" | sort -u)"

finish "windows.packages.reproducible"
