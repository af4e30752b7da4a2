# Read by CPack before it makes the package (CPACK_PROJECT_CONFIG_FILE): every file of the .deb,
# and the archives it is made of, dated by SOURCE_DATE_EPOCH, which CPack honours; when it is not
# set, the commit's time (see cmake/source_date_epoch.cmake), so that the same source makes the
# same package.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date_epoch.cmake)
calcdesk_source_date_epoch(epoch ${CPACK_CALCDESK_SOURCE_DIR} ${CPACK_PACKAGE_VERSION})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
