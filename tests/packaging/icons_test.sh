#!/usr/bin/env bash
# The committed PNG sizes of the icon must still show what the SVG shows: each is rendered again
# and compared pixel by pixel, allowing for the small shading differences between renderers.
# Usage: icons_test.sh ICON_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
icons=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sh "$icons/render_png.sh" "$tmp" || { echo "FAILED: the SVG does not render"; exit 1; }
for size in 16 32 48 64 128 256; do
    committed="$icons/calcdesk-$size.png"
    check "$size: size" "$size $size" "$(identify -format '%w %h' "$committed")"
    # Pixels off by more than a fifth of the range; more than 1 in 100 of them is another picture.
    differing=$(compare -metric AE -fuzz 20% "$committed" "$tmp/calcdesk-$size.png" null: 2>&1)
    limit=$((size * size / 100))
    if [ "${differing%%.*}" -le "$limit" ] 2>/dev/null; then verdict=same; else verdict="$differing"; fi
    check "$size: matches the SVG (differing pixels)" same "$verdict"
done
finish "icons"
