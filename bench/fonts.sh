# shellcheck shell=bash
# The fonts the benchmarks run with: source it, then call bench_fonts DIR. It exports a font
# configuration of their own in DIR, the system's rules (conf.d: Arial is Liberation Sans, the
# hinting) over two font folders only, DejaVu (the toolkit's default face) and Liberation
# (fonts-liberation, the window's Arial), and makes its cache there. The font database is the
# biggest part of a start, in time and in memory, so that figures measured on a machine with more
# fonts installed, or with fonts installed during a run, stay comparable; Wine reads the same
# configuration.
bench_fonts() {
    local dir=$1
    mkdir -p "$dir/cache"
    cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
    export FONTCONFIG_FILE="$dir/fonts.conf"
    fc-cache >/dev/null 2>&1 || true
}
