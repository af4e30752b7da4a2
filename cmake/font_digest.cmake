# cmake -DFONTS_DIR=... -DDIGEST=... -DCACHE_DIR=... -P font_digest.cmake
#
# Writes DIGEST anew, the SHA-256 of each font file in FONTS_DIR (the build's links to them) with
# its name, only when that differs from what DIGEST holds, and then also empties CACHE_DIR, the
# build's fontconfig cache. Run on every build (see fonts.cmake): what is drawn with the fonts
# depends on DIGEST, and so is drawn again exactly when a font file's bytes changed. Their times
# would not tell: a package upgrade installs a font with the time it has in the package, often
# older than what was drawn with the one before it. Fontconfig would not tell either: it checks
# its cache by the folder of links, which stays as it is.
foreach(name FONTS_DIR DIGEST CACHE_DIR)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "font_digest.cmake: ${name} is not set")
  endif()
endforeach()

file(GLOB fonts LIST_DIRECTORIES false "${FONTS_DIR}/*")
list(SORT fonts)
set(digest "")
foreach(font IN LISTS fonts)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} leads to no file: install the Debian package fonts-liberation")
  endif()
  file(SHA256 "${font}" sum)
  get_filename_component(name "${font}" NAME)
  string(APPEND digest "${sum}  ${name}\n")
endforeach()

set(old "")
if(EXISTS "${DIGEST}")
  file(READ "${DIGEST}" old)
endif()
if(NOT digest STREQUAL old)
  file(REMOVE_RECURSE "${CACHE_DIR}")
  file(MAKE_DIRECTORY "${CACHE_DIR}")
  file(WRITE "${DIGEST}" "${digest}")
endif()
