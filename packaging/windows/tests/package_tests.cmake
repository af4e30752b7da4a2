# The Windows packages: what the zip holds (checked here), and both packages under Wine, each in a
# fresh prefix of its own on its own virtual display: the unpacked zip started in place, the
# installer's install, shortcut, upgrade and uninstall, an install into a chosen folder, its
# upgrade and its interactive uninstall, and the unpacked zip below a planted Qt prefix. The
# fixture makes the packages once.
# Included by tests/windows/CMakeLists.txt.
set(package calcdesk-${PROJECT_VERSION}-win64)
set(zip ${CMAKE_BINARY_DIR}/${package}.zip)
set(setup ${CMAKE_BINARY_DIR}/${package}-setup.exe)
set(settings ${PROJECT_SOURCE_DIR}/data/65535.dll)
# The Qt plugins the delivery ships, as packaging/windows/CMakeLists.txt chose them.
get_property(plugin_files GLOBAL PROPERTY CALCDESK_WINDOWS_PLUGIN_FILES)

add_test(NAME windows.packages.build
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target calcdesk_windows_packages)
set_tests_properties(windows.packages.build PROPERTIES FIXTURES_SETUP calcdesk_windows_packages
                     TIMEOUT 300)

add_test(NAME windows.packages.zip_contents
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zip_contents_test.sh ${zip} ${package}
                 ${PROJECT_VERSION} ${settings} ${CMAKE_OBJDUMP} ${CMAKE_RC_COMPILER}
                 ${plugin_files})
add_test(NAME windows.packages.portable
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/portable_test.sh ${zip} ${package})
add_test(NAME windows.packages.installer
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installer_test.sh ${setup} ${zip} ${package}
                 ${PROJECT_VERSION})
add_test(NAME windows.packages.installer_folder
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installer_folder_test.sh ${setup})
# The unpacked zip in a folder whose parent holds a planted Qt prefix and platform plugin.
add_test(NAME windows.packages.parent_folder
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/parent_folder_test.sh ${zip} ${package}
                 ${CMAKE_CXX_COMPILER} ${CMAKE_OBJCOPY})
set_tests_properties(windows.packages.zip_contents windows.packages.portable
                     windows.packages.installer windows.packages.installer_folder
                     windows.packages.parent_folder
                     PROPERTIES FIXTURES_REQUIRED calcdesk_windows_packages TIMEOUT 300
                     ENVIRONMENT "LC_ALL=C.UTF-8;${wait_for_exit_env}")

# The packages signed with a throwaway certificate, into a folder of the test's own; the unsigned
# zip of the fixture is what the signed program must be plus its signature.
add_test(NAME windows.packages.signing
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/signing_test.sh
                 ${CMAKE_BINARY_DIR}/packaging/windows/packages_config.cmake
                 ${PROJECT_SOURCE_DIR}/packaging/windows/packages.cmake ${zip} ${package}
                 ${PROJECT_VERSION})
set_tests_properties(windows.packages.signing
                     PROPERTIES FIXTURES_REQUIRED calcdesk_windows_packages TIMEOUT 600
                     ENVIRONMENT "LC_ALL=C.UTF-8;${wait_for_exit_env}")

add_test(NAME windows.packages.reproducible
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/reproducible_test.sh
                 ${CMAKE_BINARY_DIR}/packaging/windows/packages_config.cmake
                 ${PROJECT_SOURCE_DIR}/packaging/windows/packages.cmake ${CMAKE_BINARY_DIR}
                 ${package} ${PROJECT_SOURCE_DIR})
set_tests_properties(windows.packages.reproducible
                     PROPERTIES FIXTURES_REQUIRED calcdesk_windows_packages TIMEOUT 300
                     ENVIRONMENT "LC_ALL=C.UTF-8;${wait_for_exit_env}")
