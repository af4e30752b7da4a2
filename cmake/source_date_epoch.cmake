# The time that the packages give every file they hold, so that two builds of the same source make
# the same bytes: SOURCE_DATE_EPOCH (seconds since 1970, UTC) when it is set; else the time of the
# commit that the source folder is checked out at (git log -1 --format=%ct); else, in a source
# folder that is no git checkout of its own (an unpacked source tarball), midnight UTC of the day
# that CHANGELOG.md dates this version to (the configuration already requires that date). Used by
# the build of the changelog, by CPack and by the Windows packaging script.
#
# calcdesk_source_date_epoch(VAR SOURCE_DIR VERSION) sets VAR to the time and VAR_ORIGIN to where
# it came from ("SOURCE_DATE_EPOCH", "git commit", "CHANGELOG.md date").
# calcdesk_changelog_date(VAR SOURCE_DIR VERSION) sets VAR to the YYYY-MM-DD of the
# "## VERSION — YYYY-MM-DD" section of SOURCE_DIR/CHANGELOG.md, or to "" where there is none.
function(calcdesk_changelog_date var source_dir version)
  string(REPLACE "." "\\." version_pattern "${version}")
  set(date_pattern "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
  file(STRINGS ${source_dir}/CHANGELOG.md heading ENCODING UTF-8
       REGEX "^## ${version_pattern} (—|-) ${date_pattern}[ \t]*$")
  string(REGEX MATCH "${date_pattern}" day "${heading}")
  set(${var} "${day}" PARENT_SCOPE)
endfunction()

function(calcdesk_source_date_epoch var source_dir version)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not "
                          "\"${epoch}\"")
    endif()
    set(origin "SOURCE_DATE_EPOCH")
  else()
    find_program(CALCDESK_GIT git)
    set(epoch "")
    if(CALCDESK_GIT)
      # Only a checkout of this source itself: a tarball unpacked inside another repository must
      # not take that repository's time.
      execute_process(COMMAND ${CALCDESK_GIT} -C ${source_dir} rev-parse --show-toplevel
                      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0)
        get_filename_component(top "${top}" REALPATH)
        get_filename_component(real_source "${source_dir}" REALPATH)
        if(top STREQUAL real_source)
          execute_process(COMMAND ${CALCDESK_GIT} -C ${source_dir} log -1 --format=%ct
                          OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                          RESULT_VARIABLE status ERROR_QUIET)
          if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
            set(epoch "")
          endif()
        endif()
      endif()
    endif()
    set(origin "git commit")
    if(epoch STREQUAL "")
      calcdesk_changelog_date(day ${source_dir} ${version})
      if(NOT day)
        message(FATAL_ERROR "No git checkout and no dated \"## ${version} — YYYY-MM-DD\" section "
                            "in CHANGELOG.md: set SOURCE_DATE_EPOCH to date the packages")
      endif()
      execute_process(COMMAND date -u -d "${day}" +%s OUTPUT_VARIABLE epoch
                      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      set(origin "CHANGELOG.md date")
    endif()
  endif()
  set(${var} "${epoch}" PARENT_SCOPE)
  set(${var}_ORIGIN "${origin}" PARENT_SCOPE)
endfunction()
