# Run by CPack once the .deb is made (CPACK_POST_BUILD_SCRIPTS, before sha256sums.cmake): sets its
# Installed-Size to dpkg's count of its files (deb_installed_size.py), so that the package does not
# depend on the file system it was staged on.
foreach(file ${CPACK_PACKAGE_FILES})
  if(file MATCHES "[.]deb$")
    execute_process(COMMAND "${CPACK_CALCDESK_PYTHON}"
                            "${CPACK_CALCDESK_SOURCE_DIR}/packaging/deb_installed_size.py" "${file}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
