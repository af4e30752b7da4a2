# Programs that run during the build, such as side_bar_render, which writes the side-bar pictures
# into a header of the program.
#
#   calcdesk_host_tool(NAME SOURCES file... [LINK library...])
#
# declares one. In a native build it is an ordinary executable of this tree. When cross-compiling
# (the Windows build) a program of the target could not run here, so the tools are built for the
# build machine by a second, native configure of this same source tree in host-tools/ of the build
# folder (with its own Qt, the build machine's), and NAME is an imported executable that points
# there. Either way `$<TARGET_FILE:NAME>` and `DEPENDS NAME` in add_custom_command run and track
# the right program, so a new build-time generator takes one call:
#
#   calcdesk_host_tool(my_generator SOURCES my_generator.cpp LINK calc_core)
#   add_custom_command(OUTPUT ${out} COMMAND my_generator ${out} DEPENDS my_generator VERBATIM)
#
# The host build is refreshed on every build of the cross build (a no-op when nothing changed)
# and builds only the tools and what they link. calcdesk_host_tools_finish() at the end of the
# top-level CMakeLists.txt creates it once every tool is known.

function(calcdesk_host_tool name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LINK})
    calcdesk_warnings(${name})
    return()
  endif()
  file(RELATIVE_PATH dir ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  set(location ${PROJECT_BINARY_DIR}/host-tools/${dir}/${name})
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${location})
  add_dependencies(${name} calcdesk_host_tools)
  set_property(GLOBAL APPEND PROPERTY CALCDESK_HOST_TOOLS ${name})
  set_property(GLOBAL APPEND PROPERTY CALCDESK_HOST_TOOL_FILES ${location})
endfunction()

function(calcdesk_host_tools_finish)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  get_property(tools GLOBAL PROPERTY CALCDESK_HOST_TOOLS)
  get_property(files GLOBAL PROPERTY CALCDESK_HOST_TOOL_FILES)
  if(NOT tools)
    return()
  endif()
  include(ExternalProject)
  set(build_targets)
  foreach(tool ${tools})
    list(APPEND build_targets --target ${tool})
  endforeach()
  # A configure of its own: no cross compiler, the build machine's Qt. Optimised, since the tools
  # run during every clean build; their warnings are the native build's business (and GCC 12
  # warns falsely of std::string at -O3), so they are no errors here.
  ExternalProject_Add(calcdesk_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/host-tools
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCALCDESK_BUILD_TESTS=OFF
               -DCALCDESK_BUILD_BENCHMARKS=OFF -DCALCDESK_WERROR=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> ${build_targets}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${files})
endfunction()
