# Run by CPack once the .deb is made (CPACK_POST_BUILD_SCRIPTS, before sha256sums.cmake): sets its
# Installed-Size to dpkg's count of its files (deb_installed_size.py), so that the package does not
# depend on the file system it was staged on.
#
# Where the count fails, no package is made at all rather than one with CPack's figure: this run's
# packages are removed (CPack then has none to copy into the output folder and exits 1), and so is
# the package of that name and the SHA256SUMS that an earlier run left there, which this run was
# to replace.
foreach(file ${CPACK_PACKAGE_FILES})
  if(NOT file MATCHES "[.]deb$")
    continue()
  endif()
  execute_process(COMMAND "${CPACK_CALCDESK_PYTHON}"
                          "${CMAKE_CURRENT_LIST_DIR}/deb_installed_size.py" "${file}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    if(CPACK_OUTPUT_FILE_PREFIX)
      set(out_dir "${CPACK_OUTPUT_FILE_PREFIX}")
    else()
      set(out_dir "${CPACK_PACKAGE_DIRECTORY}")
    endif()
    set(made "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
    foreach(package ${CPACK_PACKAGE_FILES})
      get_filename_component(name "${package}" NAME)
      list(APPEND made "${package}" "${package}.new" "${out_dir}/${name}")
    endforeach()
    file(REMOVE ${made})
    get_filename_component(name "${file}" NAME)
    message(FATAL_ERROR "Counting the Installed-Size of ${name} failed (${status}): no package "
                        "is left in ${out_dir}")
  endif()
endforeach()
