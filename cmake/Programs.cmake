# add_program(<name> SOURCES <files...> LIBS <libraries...>)
# Every program is a target named as the program; its executable lands in <build>/bin.
function(add_program name)
  cmake_parse_arguments(PROG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${PROG_SOURCES})
  target_link_libraries(${name} PRIVATE ${PROG_LIBS})
  # Once every library is defined, it is known whether the program brings a window
  # (EVAL: a deferred call's arguments would otherwise be read only when it runs).
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL pcsuite_choose_runtime [[${name}]])")
endfunction()

# Text programs are linked statically: they then map only the code they use, which
# halves their resident memory and speeds up their start. Graphics programs load SDL,
# which needs the shared C library; they take the C++ library in statically. The
# sanitizers need the shared libraries, so those builds keep them.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -static)
check_cxx_source_compiles("int main() { return 0; }" PCSUITE_CAN_LINK_STATIC)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
option(PCSUITE_STATIC_PROGRAMS "Link the text programs statically" ${PCSUITE_CAN_LINK_STATIC})

# Sets out to true when target links, directly or through other libraries, the library wanted.
function(pcsuite_links target wanted out)
  set(${out} FALSE PARENT_SCOPE)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL wanted)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(TARGET ${item})
        list(APPEND pending ${item})
      endif()
    endforeach()
  endwhile()
endfunction()

function(pcsuite_choose_runtime name)
  if(NOT PCSUITE_STATIC_PROGRAMS OR PCSUITE_SANITIZE OR PCSUITE_FUZZ)
    return()
  endif()
  pcsuite_links(${name} platform_window has_window)
  if(has_window)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  else()
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()
