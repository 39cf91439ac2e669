# The suite as an installable, relocatable package: programs in libexec/pcsuite behind
# the bin/pcsuite launcher, fonts in share/pcsuite/bgi, the libraries with their public
# headers, a CMake package (pcsuite::toolkit, pcsuite::toolkit_graphics), pkg-config
# files and a CPack .deb. Included at the end of the top CMakeLists.txt.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PCSUITE_PROGRAM_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/pcsuite)
set(PCSUITE_FONT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pcsuite/bgi)
set(PCSUITE_INCLUDE_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/pcsuite)
set(PCSUITE_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pcsuite)
set(PCSUITE_PKGCONFIG_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The path from one installed directory to another, both relative to the prefix.
function(pcsuite_relative out from to)
  file(RELATIVE_PATH path /prefix/${from} /prefix/${to})
  set(${out} ${path} PARENT_SCOPE)
endfunction()

# The targets of one type defined in dir and its subdirectories.
function(pcsuite_targets_under dir type out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(target_type ${target} TYPE)
    if(target_type STREQUAL type)
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pcsuite_targets_under(${sub} ${type} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The headers a program of one's own may include: every toolkit header, the platform
# headers programs use, and whatever those include.
function(pcsuite_public_headers out)
  file(GLOB_RECURSE pending RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/toolkit/*.h)
  list(APPEND pending platform/bios_keyboard.h platform/console.h platform/dos_files.h platform/key_codes.h
       platform/mouse_driver.h platform/pc_memory.h platform/graphics/graphics.h platform/graphics/driver_directory.h
       platform/standard_output.h)
  set(headers)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST headers)
      continue()
    endif()
    list(APPEND headers ${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  list(SORT headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The static libraries of this tree that the given ones link, themselves included.
function(pcsuite_linked_libraries out)
  set(found)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending library)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(NOT TARGET ${library} OR library IN_LIST found)
      continue()
    endif()
    get_target_property(type ${library} TYPE)
    get_target_property(imported ${library} IMPORTED)
    if(NOT type STREQUAL STATIC_LIBRARY OR imported)
      continue()
    endif()
    list(APPEND found ${library})
    get_target_property(linked ${library} LINK_LIBRARIES)
    if(linked)
      list(APPEND pending ${linked})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pcsuite_toolkit_library(<name> <build> <description> LIBRARIES <libraries...> NEEDS <pkg-config modules...>
#                         [CFLAGS <pkg-config flags>])
# The one archive a program of one build links, installed: the objects of the libraries
# named and of all they link (the platform included), and of their build's seam. Its
# CMake target (pcsuite::<name without pcsuite_>, in its own export file) and its
# pkg-config file (<name> with dashes) bring what the archive needs: the modules NEEDS
# names, found through pkg-config (PCSUITE_NEEDS_<name without pcsuite_> keeps them for the
# package's config file). The pkg-config file takes the build's seam in by its
# C name, so that the flags of both builds together fail to link (toolkit/core/build_shapes.h).
function(pcsuite_toolkit_library name build description)
  cmake_parse_arguments(L "" "CFLAGS" "LIBRARIES;NEEDS" ${ARGN})
  pcsuite_linked_libraries(members ${L_LIBRARIES})
  set(objects)
  foreach(member IN LISTS members)
    list(APPEND objects $<TARGET_OBJECTS:${member}>)
    if(TARGET ${member}_shapes)
      list(APPEND objects $<TARGET_OBJECTS:${member}_shapes>)
    endif()
  endforeach()
  add_library(${name} STATIC ${objects})
  string(REPLACE "pcsuite_" "" export_name ${name})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX EXPORT_NAME ${export_name})
  toolkit_build_library(${name} ${build})
  target_include_directories(${name} INTERFACE $<INSTALL_INTERFACE:${PCSUITE_INCLUDE_INSTALL_DIR}>)
  foreach(module IN LISTS L_NEEDS)
    string(TOUPPER ${module} module)
    target_link_libraries(${name} INTERFACE $<INSTALL_INTERFACE:PkgConfig::PCSUITE_${module}>)
  endforeach()
  target_link_libraries(${name} INTERFACE ${CMAKE_DL_LIBS})
  string(REPLACE "_" "" export_file ${export_name})
  install(TARGETS ${name} EXPORT pcsuite_${export_file} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT pcsuite_${export_file} NAMESPACE pcsuite:: FILE pcsuite_${export_name}.cmake
          DESTINATION ${PCSUITE_CMAKE_INSTALL_DIR})

  string(REPLACE "_" "-" PC_NAME ${name})
  set(PC_DESCRIPTION ${description})
  set(PC_CFLAGS "${L_CFLAGS}")
  list(JOIN L_NEEDS " " PC_REQUIRES)
  set(PCSUITE_NEEDS_${export_name} "${PC_REQUIRES}" PARENT_SCOPE)
  set(PC_LIBS "-l${name} -Wl,--require-defined=pcsuite_${build}_toolkit_build")
  foreach(library IN LISTS CMAKE_DL_LIBS)
    string(APPEND PC_LIBS " -l${library}")
  endforeach()
  pcsuite_relative(PC_PREFIX_FROM_HERE ${PCSUITE_PKGCONFIG_INSTALL_DIR} .)
  string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_HERE ${PC_PREFIX_FROM_HERE})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/pcsuite.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc DESTINATION ${PCSUITE_PKGCONFIG_INSTALL_DIR})
endfunction()

# The fonts from a program's directory: installed programs, a program of one's own
# installed in the same prefix's bin, and the build tree.
pcsuite_relative(fonts_from_libexec ${PCSUITE_PROGRAM_INSTALL_DIR} ${PCSUITE_FONT_INSTALL_DIR})
pcsuite_relative(fonts_from_bin ${CMAKE_INSTALL_BINDIR} ${PCSUITE_FONT_INSTALL_DIR})
file(RELATIVE_PATH fonts_from_build ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${PCSUITE_BGI_DIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/graphics/driver_directory.cpp
  TARGET_DIRECTORY platform_graphics
  PROPERTY COMPILE_DEFINITIONS PCSUITE_FONTS_FROM_LIBEXEC="${fonts_from_libexec}"
  PCSUITE_FONTS_FROM_BIN="${fonts_from_bin}" PCSUITE_FONTS_FROM_BUILD="${fonts_from_build}")

# The two libraries, with the public headers and the CMake package over them.
pcsuite_toolkit_library(pcsuite_toolkit text "The text-mode windowing toolkit of the PC suite"
  LIBRARIES toolkit_controls toolkit_menus NEEDS tinfo)
pcsuite_toolkit_library(pcsuite_toolkit_graphics graphics "The graphics-mode windowing toolkit of the PC suite"
  LIBRARIES toolkit_graphics toolkit_menus toolkit_scroll_bars toolkit_push_buttons toolkit_cursor_shapes
  NEEDS tinfo zlib CFLAGS " -DPCSUITE_INSTALLED_BGI_DIR=\\\"\${prefix}/${PCSUITE_FONT_INSTALL_DIR}\\\"")
pcsuite_public_headers(headers)
foreach(header IN LISTS headers)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${PCSUITE_INCLUDE_INSTALL_DIR}/${folder})
endforeach()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/pcsuiteConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/pcsuiteConfig.cmake
  INSTALL_DESTINATION ${PCSUITE_CMAKE_INSTALL_DIR}
  PATH_VARS PCSUITE_FONT_INSTALL_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/pcsuiteConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/pcsuiteConfig.cmake ${PROJECT_BINARY_DIR}/cmake/pcsuiteConfigVersion.cmake
  DESTINATION ${PCSUITE_CMAKE_INSTALL_DIR})

# The programs and the launcher, which finds them relative to itself. Installed programs
# are stripped whatever the build type (as with cmake --install --strip): twenty static
# programs carry most of their size as symbols and debug information.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
pcsuite_targets_under(${PROJECT_SOURCE_DIR}/programs EXECUTABLE PCSUITE_PROGRAMS)
install(TARGETS ${PCSUITE_PROGRAMS} RUNTIME DESTINATION ${PCSUITE_PROGRAM_INSTALL_DIR})
pcsuite_relative(PCSUITE_PROGRAMS_FROM_LAUNCHER ${CMAKE_INSTALL_BINDIR} ${PCSUITE_PROGRAM_INSTALL_DIR})
configure_file(${PROJECT_SOURCE_DIR}/launcher/pcsuite.in ${PROJECT_BINARY_DIR}/launcher/pcsuite @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/launcher/pcsuite DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build tree's launcher runs the programs beside it.
set(PCSUITE_PROGRAMS_FROM_LAUNCHER .)
configure_file(${PROJECT_SOURCE_DIR}/launcher/pcsuite.in ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/pcsuite @ONLY)

install(DIRECTORY ${PCSUITE_BGI_DIR}/ DESTINATION ${PCSUITE_FONT_INSTALL_DIR} FILES_MATCHING PATTERN "*.pcsf")
configure_file(${PROJECT_SOURCE_DIR}/man/pcsuite.1.in ${PROJECT_BINARY_DIR}/man/pcsuite.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/man/pcsuite.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The Hershey data's licence asks for its acknowledgements to travel with the fonts.
install(FILES ${PROJECT_SOURCE_DIR}/docs/fonts.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME pcsuite)
set(CPACK_PACKAGE_VENDOR "PC suite")
set(CPACK_PACKAGE_CONTACT "PC suite maintainers <pcsuite@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Twenty PC text-mode and graphics programs and their windowing toolkit")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# What a program of one's own built against the package needs besides it.
# SDL2 is opened only when a graphics program shows a window, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "g++, cmake, pkg-config, libncurses-dev, zlib1g-dev")
set(CPACK_STRIP_FILES ON)
# xz finds what the twenty static programs share: a seventh of gzip's package.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
