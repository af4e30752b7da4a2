#!/usr/bin/env bash
# Builds the Debian package of the build tree into OUTDIR, afresh.
# Usage: build_deb.sh CPACK_CONFIG OUTDIR
set -eu
config=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$config" -B "$out"
debs=("$out"/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "expected one .deb in $out"
    exit 1
fi
echo "built ${debs[0]}"
