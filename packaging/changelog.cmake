# Writes the package's changelog.gz from CHANGELOG.md (debian_changelog.sh, then gzip -9n), its
# "Unreleased" entry dated by SOURCE_DATE_EPOCH or the commit's time (cmake/source_date_epoch.cmake);
# the file is replaced only when its bytes change, so that a build with nothing new does not repack.
#   cmake -DSOURCE_DIR=<source> -DVERSION=<version> -DMAINTAINER=<name> -DGZIP=<gzip>
#         -DOUT=<changelog.gz> -P changelog.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date_epoch.cmake)
calcdesk_source_date_epoch(epoch ${SOURCE_DIR} ${VERSION})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
execute_process(COMMAND sh ${SOURCE_DIR}/packaging/debian_changelog.sh ${SOURCE_DIR}/CHANGELOG.md
                        calcdesk ${VERSION} ${MAINTAINER}
                COMMAND ${GZIP} -9n
                OUTPUT_FILE ${OUT}.new COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUT}.new)
