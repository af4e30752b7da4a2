#!/usr/bin/env bash
# The side-bar pictures are drawn again when the bytes of a font they are drawn with change, also
# when the new file is dated before the pictures (as a package upgrade dates it), and only then.
# In the build folder, read from Ninja's graph without building: the pictures depend on the fonts'
# digest, which every build checks. On font files made here: the digest step rewrites the digest,
# and empties the fontconfig cache, exactly when a font's bytes changed.
# Usage: side_bar_fonts_test.sh BUILD_DIR NINJA FONT_DIGEST_CMAKE
set -u
build=$1
ninja=$2
script=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

pictures=app/generated/side_bar_pictures.h
digest=fontconfig/fonts.sha256
inputs=$("$ninja" -C "$build" -t query "$pictures" | sed -n 's/^    \([^|]\)/\1/p')
check "the pictures depend on the fonts' digest" yes \
    "$(grep -qx "$digest" <<<"$inputs" && echo yes || echo no)"
check "every build checks the digest" yes \
    "$("$ninja" -C "$build" -n "$digest" | grep -q 'font_digest\.cmake' && echo yes || echo no)"

# digest_step: runs the step on fonts made here, as the build has them: links to the files.
fonts=$tmp/fonts
files=$tmp/files
cache=$tmp/cache
sums=$tmp/fonts.sha256
digest_step() {
    cmake -DFONTS_DIR="$fonts" -DDIGEST="$sums" -DCACHE_DIR="$cache" -P "$script" 2>&1
}
# state: the digest's time and whether the cache still holds what was put in it.
state() {
    echo "$(stat -c %Y "$sums") $([ -e "$cache/marker" ] && echo kept || echo emptied)"
}
mkdir -p "$fonts" "$files" "$cache"
printf 'regular' >"$files/Regular.ttf"
printf 'bold' >"$files/Bold.ttf"
ln -s "$files/Regular.ttf" "$fonts/Regular.ttf"
ln -s "$files/Bold.ttf" "$fonts/Bold.ttf"
: >"$cache/marker"
check "the first check writes the digest" "" "$(digest_step)"
check "and empties the cache" emptied "$(state | cut -d' ' -f2)"

touch -d @1000000000 "$sums"
: >"$cache/marker"
digest_step >/dev/null
check "the same bytes: digest and cache left alone" "1000000000 kept" "$(state)"
printf 'bolder' >"$files/Bold.ttf"
printf 'bold' >"$files/Bold.ttf"
digest_step >/dev/null
check "the same bytes written again: left alone" "1000000000 kept" "$(state)"

# Other bytes of the same length, dated long before the digest.
printf 'BOLD' >"$files/Bold.ttf"
touch -d @900000000 "$files/Bold.ttf"
digest_step >/dev/null
check "a font's bytes changed, dated before: digest rewritten" yes \
    "$([ "$(stat -c %Y "$sums")" -gt 1000000000 ] && echo yes || echo no)"
check "and the cache emptied" emptied "$(state | cut -d' ' -f2)"

rm "$files/Regular.ttf"
check "a link to no font fails the step" 1 "$(digest_step >/dev/null; echo $?)"
finish side_bar_fonts_test
