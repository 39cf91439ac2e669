# add_program(<name> SOURCES <files...> LIBS <libraries...> [WINDOW])
# Every program is a target named as the program; its executable lands in <build>/bin.
# WINDOW marks a program that can open a desktop window (it links platform_window).
#
# Text programs are linked statically: they then map only the code they use, which
# halves their resident memory and speeds up their start. Window programs load SDL,
# which needs the shared C library; they take the C++ library in statically. The
# sanitizers need the shared libraries, so those builds keep them.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -static)
check_cxx_source_compiles("int main() { return 0; }" PCSUITE_CAN_LINK_STATIC)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
option(PCSUITE_STATIC_PROGRAMS "Link the text programs statically" ${PCSUITE_CAN_LINK_STATIC})

function(add_program name)
  cmake_parse_arguments(PROG "WINDOW" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${PROG_SOURCES})
  target_link_libraries(${name} PRIVATE ${PROG_LIBS})
  if(NOT PCSUITE_STATIC_PROGRAMS OR PCSUITE_SANITIZE OR PCSUITE_FUZZ)
    return()
  endif()
  if(PROG_WINDOW)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  else()
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()
