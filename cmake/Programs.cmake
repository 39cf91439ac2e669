# add_program(<name> SOURCES <files...> [PARTS <files...>] LIBS <libraries...> [WINDOW])
# Every program is a target named as the program; its executable lands in <build>/bin.
# PARTS become the library <name>_parts, which the program and its tests link.
# WINDOW marks a program that can open a desktop window (it links platform_window).
#
# Text programs are linked statically: they then map only the code they use, which
# halves their resident memory and speeds up their start. Window programs load SDL,
# which needs the shared C library; they take the C++ library in statically, and the
# libraries linked by name (libtinfo, zlib) as archives (g++ goes back to shared ones for
# the C library after libstdc++). The sanitizers need the shared libraries, so those
# builds keep them.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -static)
check_cxx_source_compiles("int main() { return 0; }" PCSUITE_CAN_LINK_STATIC)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
option(PCSUITE_STATIC_PROGRAMS "Link the text programs statically" ${PCSUITE_CAN_LINK_STATIC})

function(add_program name)
  cmake_parse_arguments(PROG "WINDOW" "" "SOURCES;PARTS;LIBS" ${ARGN})
  add_executable(${name} ${PROG_SOURCES})
  if(PROG_PARTS)
    add_library(${name}_parts STATIC ${PROG_PARTS})
    target_include_directories(${name}_parts PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_parts PUBLIC ${PROG_LIBS})
    target_link_libraries(${name} PRIVATE ${name}_parts)
  else()
    target_link_libraries(${name} PRIVATE ${PROG_LIBS})
  endif()
  if(EMSCRIPTEN)
    pcsuite_web_program(${name} ${PROG_WINDOW})
    return()
  endif()
  if(NOT PCSUITE_STATIC_PROGRAMS OR PCSUITE_SANITIZE OR PCSUITE_FUZZ)
    return()
  endif()
  # Unused sections of the static libraries go: a third of each program.
  target_link_options(${name} PRIVATE LINKER:--gc-sections)
  if(PROG_WINDOW)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc LINKER:-Bstatic)
    set_target_properties(${name} PROPERTIES LINK_SEARCH_START_STATIC ON)
  else()
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()
