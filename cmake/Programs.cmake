# add_program(<name> SOURCES <files...> LIBS <libraries...>)
# Every program is a target named as the program; its executable lands in <build>/bin.
function(add_program name)
  cmake_parse_arguments(PROG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${PROG_SOURCES})
  target_link_libraries(${name} PRIVATE ${PROG_LIBS})
endfunction()
