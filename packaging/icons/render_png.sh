#!/bin/sh
# Renders the PNG sizes of the icon from calcdesk.svg (Debian: librsvg2-bin). Run it after every
# change of the SVG and commit the PNGs with it; the packaging tests check that they match.
# Usage: render_png.sh [OUTDIR] (the folder of this script by default)
set -eu
here=$(cd -- "$(dirname -- "$0")" && pwd)
out=${1:-$here}
for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "$out/calcdesk-$size.png" "$here/calcdesk.svg"
done
