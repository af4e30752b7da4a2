# The hardening of the optimised builds (Release, RelWithDebInfo, MinSizeRel); a Debug build is
# left as it is (_FORTIFY_SOURCE needs the optimiser, and the sanitizer builds are Debug builds).
#
# On Debian the flags are the ones Debian builds its own packages with, as dpkg-buildflags gives
# them on the machine that builds: what it adds with every hardening feature on
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all, so also bindnow) beyond what it gives with none, so
# that its other flags (-O2, -g, the file-prefix map) stay out of the project's own. Without
# dpkg-buildflags nothing is added.
#
# For Windows, what MinGW-w64 has of the same: the stack protector, and _FORTIFY_SOURCE where its
# headers implement it; both need GCC's libssp, linked into each program so that it needs no DLL
# more than the package ships. (Its linker marks the programs for ASLR and DEP on its own.)
set(calcdesk_optimised "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>")

if(CALCDESK_FUZZ)
  # The fuzz build has instrumentation of its own.
elseif(WIN32)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=2")
  check_cxx_source_compiles([[
#include <string.h>
#if !defined(__MINGW_FORTIFY_LEVEL) || __MINGW_FORTIFY_LEVEL < 2
#error no fortified functions
#endif
int main() { return 0; }
]] CALCDESK_MINGW_HAS_FORTIFY)
  unset(CMAKE_REQUIRED_FLAGS)
  add_compile_options("$<${calcdesk_optimised}:-fstack-protector-strong>")
  if(CALCDESK_MINGW_HAS_FORTIFY)
    add_compile_definitions("$<${calcdesk_optimised}:_FORTIFY_SOURCE=2>")
  endif()
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -l:libssp.a")
else()
  find_program(CALCDESK_DPKG_BUILDFLAGS dpkg-buildflags)
  if(CALCDESK_DPKG_BUILDFLAGS)
    # calcdesk_debian_hardening(VAR KIND): the hardening part of dpkg-buildflags --get KIND.
    # A cross build asks for the flags of the architecture it builds for (on aarch64 there is no
    # -fcf-protection; its counterpart there is -mbranch-protection).
    set(host_arch)
    if(CMAKE_CROSSCOMPILING AND CALCDESK_DEBIAN_ARCH)
      set(host_arch DEB_HOST_ARCH=${CALCDESK_DEBIAN_ARCH})
    endif()
    function(calcdesk_debian_hardening var kind)
      foreach(features IN ITEMS +all -all)
        execute_process(
          COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features} ${host_arch}
                  ${CALCDESK_DPKG_BUILDFLAGS} --get ${kind}
          OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags${features} UNIX_COMMAND "${flags}")
      endforeach()
      if(flags-all)
        list(REMOVE_ITEM flags+all ${flags-all})
      endif()
      set(${var} ${flags+all} PARENT_SCOPE)
    endfunction()
    calcdesk_debian_hardening(hardening_cpp CPPFLAGS)
    calcdesk_debian_hardening(hardening_cxx CXXFLAGS)
    calcdesk_debian_hardening(hardening_ld LDFLAGS)
    foreach(flag IN LISTS hardening_cpp hardening_cxx)
      add_compile_options("$<${calcdesk_optimised}:${flag}>")
    endforeach()
    foreach(flag IN LISTS hardening_ld)
      string(REPLACE "," "$<COMMA>" flag "${flag}")  # -Wl,-z,relro inside the condition
      add_link_options("$<${calcdesk_optimised}:${flag}>")
    endforeach()
    message(STATUS "Hardening of the optimised builds (dpkg-buildflags): "
                   "${hardening_cpp} ${hardening_cxx} ${hardening_ld}")
  endif()
endif()
