# Makes the Windows packages from a fresh install of the build's component "calcdesk":
#   OUT_DIR/calcdesk-VERSION-win64.zip, OUT_DIR/calcdesk-VERSION-win64-setup.exe and
#   OUT_DIR/SHA256SUMS (the two files' SHA-256 sums, as sha256sum -c reads them)
#   cmake -DCONFIG=<build>/packaging/windows/packages_config.cmake [-DOUT_DIR=<folder>] \
#         -P packages.cmake
# OUT_DIR is the build folder unless given. Every file is dated by SOURCE_DATE_EPOCH (see
# cmake/source_date_epoch.cmake), so that the same source gives the same bytes.
#
# With CALCDESK_SIGN_PKCS12 and CALCDESK_SIGN_PASSWORD_FILE in the environment, calcdesk.exe (before
# it is zipped and packed), the uninstaller that the installer writes, and the installer are signed
# (sign.sh). The packages are made in OUT_DIR/package and moved into OUT_DIR only once all of them
# are made: a failed run leaves none, and none of an earlier run either.
if(NOT DEFINED CONFIG)
  message(FATAL_ERROR "packages.cmake: CONFIG is not set")
endif()
include(${CONFIG})
if(NOT DEFINED OUT_DIR)
  set(OUT_DIR ${CALCDESK_BUILD_DIR})
endif()
get_filename_component(OUT_DIR "${OUT_DIR}" ABSOLUTE)

set(package calcdesk-${CALCDESK_VERSION}-win64)
set(work ${OUT_DIR}/package)
set(stage ${work}/${package})
set(outputs ${OUT_DIR}/${package}.zip ${OUT_DIR}/${package}-setup.exe ${OUT_DIR}/SHA256SUMS)
file(REMOVE_RECURSE ${work} ${outputs})

macro(fail)
  file(REMOVE_RECURSE ${work} ${outputs})
  string(JOIN "" _fail_text ${ARGV})
  message(FATAL_ERROR "${_fail_text}")
endmacro()
# run(WHAT COMMAND...): runs a step quietly; a failing one shows what it said and stops the run.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message("${output}")
    fail("${what} failed (status ${status}): no package was made")
  endif()
endfunction()

include(${CALCDESK_SOURCE_DIR}/cmake/source_date_epoch.cmake)
calcdesk_source_date_epoch(epoch ${CALCDESK_SOURCE_DIR} ${CALCDESK_VERSION})
# strip dates the PE files by it; the zip and the installer's files get it too.
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
message(STATUS "Dating the packages ${epoch} (${epoch_ORIGIN})")

set(sign_key "$ENV{CALCDESK_SIGN_PKCS12}")
set(sign_password "$ENV{CALCDESK_SIGN_PASSWORD_FILE}")
if(sign_key STREQUAL "" AND sign_password STREQUAL "")
  set(sign OFF)
  message(STATUS "Not signing: CALCDESK_SIGN_PKCS12 and CALCDESK_SIGN_PASSWORD_FILE are not set")
elseif(sign_key STREQUAL "" OR sign_password STREQUAL "")
  fail("Signing needs both CALCDESK_SIGN_PKCS12 (the PKCS#12 file) and "
       "CALCDESK_SIGN_PASSWORD_FILE (a file holding its password); only one is set")
else()
  foreach(file "${sign_key}" "${sign_password}")
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
      fail("Cannot sign: ${file} is not a file")
    endif()
  endforeach()
  find_program(CALCDESK_OSSLSIGNCODE osslsigncode)
  if(NOT CALCDESK_OSSLSIGNCODE)
    fail("Cannot sign: osslsigncode (Debian package osslsigncode) is not installed")
  endif()
  set(sign ON)
  message(STATUS "Signing with ${sign_key}")
endif()

run("Installing the component" ${CMAKE_COMMAND} --install ${CALCDESK_BUILD_DIR}
    --component calcdesk --prefix ${stage})
if(sign)
  run("Signing calcdesk.exe" sh ${CALCDESK_SIGN_SCRIPT} ${stage}/calcdesk.exe calcdesk)
endif()

# The zip holds one folder, calcdesk-VERSION-win64, with the program in it.
run("Making the zip" ${CALCDESK_PYTHON3} ${CALCDESK_ZIP_SCRIPT} ${work} ${package}
    ${work}/${package}.zip ${epoch})

run("Listing the installer's files" ${CMAKE_COMMAND} -DSTAGE=${stage} -DOUT=${work}/files.nsh
    -P ${CALCDESK_NSIS_FILES_SCRIPT})
set(nsis_sign)
if(sign)
  set(nsis_sign -DSIGN_SCRIPT=${CALCDESK_SIGN_SCRIPT})
endif()
run("makensis" ${CALCDESK_MAKENSIS} -V2 -WX -DVERSION=${CALCDESK_VERSION} -DSTAGE=${stage}
    -DFILES=${work}/files.nsh -DICON=${CALCDESK_ICO} -DOUTFILE=${work}/${package}-setup.exe
    ${nsis_sign} ${CALCDESK_NSI})
if(sign)
  run("Signing the installer" sh ${CALCDESK_SIGN_SCRIPT} ${work}/${package}-setup.exe
      "calcdesk setup")
endif()

set(sums "")
foreach(name ${package}.zip ${package}-setup.exe)
  file(SHA256 ${work}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${work}/SHA256SUMS "${sums}")
foreach(name ${package}.zip ${package}-setup.exe SHA256SUMS)
  file(RENAME ${work}/${name} ${OUT_DIR}/${name})
endforeach()
