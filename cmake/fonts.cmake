# The fonts that the build's own drawing and the tests see: exactly the four Liberation Sans files
# of fonts-liberation (the window asks for Arial; Liberation Sans is its metric-compatible
# stand-in), through a fontconfig configuration of the build's own that lists a folder of links to
# them and nothing else, drawn as Debian's default configuration draws them (anti-aliased, slight
# hinting, no sub-pixel colours) with no setting of the machine's. The side-bar pictures, rendered
# at build time and compiled into the program, would otherwise be drawn with whatever face and
# settings the machine's fontconfig picks for "Arial" (fonts-liberation2 defines "Liberation Sans"
# again in newer files), and the program's and the packages' bytes would depend on the fonts
# installed. scripts/windows/wine.sh gives each Wine prefix the same four files.
#
# Sets CALCDESK_FONTCONFIG_FILE to the configuration; run a step with it as FONTCONFIG_FILE. A step
# that draws with the fonts also depends on CALCDESK_FONTS_DIGEST, which changes with their bytes.
set(CALCDESK_FONT_FILES
    /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
    /usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf
    /usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf)
set(fontconfig_dir ${CMAKE_BINARY_DIR}/fontconfig)
file(MAKE_DIRECTORY ${fontconfig_dir}/fonts ${fontconfig_dir}/cache)
foreach(font IN LISTS CALCDESK_FONT_FILES)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install the Debian package fonts-liberation")
  endif()
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK ${font} ${fontconfig_dir}/fonts/${name} SYMBOLIC)
endforeach()
# The configuration itself, for fontconfig_dir; scripts/windows/wine.sh fills in the same file.
configure_file(${CMAKE_CURRENT_LIST_DIR}/fonts.conf.in ${fontconfig_dir}/fonts.conf @ONLY)
set(CALCDESK_FONTCONFIG_FILE ${fontconfig_dir}/fonts.conf)

# The font files' digest, checked on every build and rewritten only when a font's bytes changed
# (font_digest.cmake). Ninja looks at the digest's time again after the check, so what depends on
# it is drawn again only then.
set(CALCDESK_FONTS_DIGEST ${fontconfig_dir}/fonts.sha256)
add_custom_target(calcdesk_fonts_digest
  COMMAND ${CMAKE_COMMAND} -DFONTS_DIR=${fontconfig_dir}/fonts -DDIGEST=${CALCDESK_FONTS_DIGEST}
          -DCACHE_DIR=${fontconfig_dir}/cache -P ${CMAKE_CURRENT_LIST_DIR}/font_digest.cmake
  BYPRODUCTS ${CALCDESK_FONTS_DIGEST}
  VERBATIM)
