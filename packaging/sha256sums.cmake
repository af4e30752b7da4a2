# Run by CPack once the packages are made (CPACK_POST_BUILD_SCRIPTS): writes SHA256SUMS beside
# them, one "SUM  NAME" line per package, as sha256sum -c reads it.
set(sums "")
foreach(file ${CPACK_PACKAGE_FILES})
  file(SHA256 ${file} sum)
  get_filename_component(name ${file} NAME)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
message(STATUS "Wrote ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
