# The time that the packages give every file they hold, so that two builds of the same source make
# the same bytes: SOURCE_DATE_EPOCH (seconds since 1970, UTC) when it is set; else the time of the
# commit that the source folder is checked out at (git log -1 --format=%ct); else, in a source
# folder that is no git checkout of its own (an unpacked source tarball), midnight UTC of the day
# that CHANGELOG.md dates this version to (the configuration already requires that date), which it
# says. A checkout that git cannot read stops the build rather than take the changelog's day. Used
# by the build of the changelog, by CPack and by the Windows packaging script.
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
    get_filename_component(real_source "${source_dir}" REALPATH)
    set(epoch "")
    if(NOT CALCDESK_GIT)
      set(why "git is not installed to read the commit's time")
    else()
      # The builder need not own the checkout (a container, sudo, a CI runner): git refuses such a
      # checkout as of "dubious ownership" unless told that it is safe. These queries only read it.
      set(git ${CALCDESK_GIT} -c safe.directory=${real_source} -C ${real_source})
      # Only a checkout of this source itself: a tarball unpacked inside another repository must
      # not take that repository's time.
      execute_process(COMMAND ${git} rev-parse --show-toplevel
                      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_VARIABLE error RESULT_VARIABLE status)
      if(status EQUAL 0)
        get_filename_component(top "${top}" REALPATH)
      endif()
      if(status EQUAL 0 AND top STREQUAL real_source)
        execute_process(COMMAND ${git} log -1 --format=%ct
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_VARIABLE error RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
          message(FATAL_ERROR "git cannot give the time of the commit that ${real_source} is "
                              "checked out at; set SOURCE_DATE_EPOCH to date the packages:\n"
                              "${error}")
        endif()
        set(origin "git commit")
      elseif(EXISTS ${real_source}/.git)
        # A checkout that git cannot read would be dated by the changelog's day, and its packages
        # would not be the commit's bytes.
        message(FATAL_ERROR "${real_source} is a git checkout, but git cannot read it; set "
                            "SOURCE_DATE_EPOCH to date the packages:\n${error}")
      else()
        set(why "${real_source} is no git checkout of its own")
      endif()
    endif()
    if(epoch STREQUAL "")
      calcdesk_changelog_date(day ${source_dir} ${version})
      if(NOT day)
        message(FATAL_ERROR "No git checkout and no dated \"## ${version} — YYYY-MM-DD\" section "
                            "in CHANGELOG.md: set SOURCE_DATE_EPOCH to date the packages")
      endif()
      execute_process(COMMAND date -u -d "${day}" +%s OUTPUT_VARIABLE epoch
                      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      set(origin "CHANGELOG.md date")
      message(STATUS "Packages dated by CHANGELOG.md's day for ${version}, ${day}: ${why}")
    endif()
  endif()
  set(${var} "${epoch}" PARENT_SCOPE)
  set(${var}_ORIGIN "${origin}" PARENT_SCOPE)
endfunction()
