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

# Each public header joins the header set of a library in its folder: the one
# compiling the .cpp of the same name, else the first.
function(pcsuite_attach_headers libraries)
  pcsuite_public_headers(headers)
  foreach(header IN LISTS headers)
    get_filename_component(folder ${PROJECT_SOURCE_DIR}/${header} DIRECTORY)
    string(REGEX REPLACE "\\.h$" ".cpp" source ${header})
    get_filename_component(source_name ${source} NAME)
    set(owner)
    foreach(library IN LISTS libraries)
      get_target_property(library_dir ${library} SOURCE_DIR)
      get_target_property(sources ${library} SOURCES)
      if(library_dir STREQUAL folder AND (NOT owner OR source_name IN_LIST sources))
        set(owner ${library})
      endif()
    endforeach()
    if(NOT owner)
      message(FATAL_ERROR "No installed library in the folder of the public header ${header}")
    endif()
    target_sources(${owner} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${PROJECT_SOURCE_DIR}/${header})
  endforeach()
endfunction()

# Include directories in the source or build tree hold only while building; installed,
# the header sets name the install's include directory.
function(pcsuite_build_only_includes library)
  get_target_property(dirs ${library} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT dirs)
    return()
  endif()
  set(rewritten)
  foreach(dir IN LISTS dirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" in_source)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${dir}" in_build)
    if(in_source OR in_build)
      list(APPEND rewritten "$<BUILD_INTERFACE:${dir}>")
    else()
      list(APPEND rewritten "${dir}")
    endif()
  endforeach()
  set_target_properties(${library} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${rewritten}")
endfunction()

# The libraries that target links, itself included, each before those it needs: the
# order static archives are linked in. Depth first: a library is placed once all it links is.
function(pcsuite_link_order target out)
  set(order)
  set(seen ${target})
  set(stack ${target})
  while(stack)
    list(GET stack -1 current)
    set(next)
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(TARGET ${item} AND NOT item IN_LIST seen)
        get_target_property(imported ${item} IMPORTED)
        if(NOT imported)
          set(next ${item})
          break()
        endif()
      endif()
    endforeach()
    if(next)
      list(APPEND stack ${next})
      list(APPEND seen ${next})
      continue()
    endif()
    list(POP_BACK stack)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL STATIC_LIBRARY)
      list(PREPEND order ${current})
    endif()
  endwhile()
  set(${out} ${order} PARENT_SCOPE)
endfunction()

# The compile definitions the libraries publish, leaving out those of one kind of
# build only (generator expressions).
function(pcsuite_plain_definitions libraries out)
  set(definitions)
  foreach(library IN LISTS libraries)
    get_target_property(published ${library} INTERFACE_COMPILE_DEFINITIONS)
    foreach(definition IN LISTS published)
      if(definition AND NOT definition MATCHES "^\\$<")
        list(APPEND definitions ${definition})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES definitions)
  set(${out} ${definitions} PARENT_SCOPE)
endfunction()

# A pkg-config file for one public target; prefix is found from the file's own place.
function(pcsuite_pkgconfig target file description requires cflags)
  pcsuite_link_order(${target} libraries)
  pcsuite_plain_definitions("${libraries}" definitions)
  # The libraries' own link options first (the back ends the platform takes in by name),
  # then one group: the shared core calls into the archive of its build, listed before it.
  set(PC_LIBS "")
  foreach(library IN LISTS libraries)
    get_target_property(options ${library} INTERFACE_LINK_OPTIONS)
    if(NOT options)
      continue()
    endif()
    foreach(option IN LISTS options)
      string(REGEX REPLACE "^LINKER:" "-Wl," option "${option}")
      string(APPEND PC_LIBS " ${option}")
    endforeach()
  endforeach()
  string(APPEND PC_LIBS " -Wl,--start-group")
  foreach(library IN LISTS libraries)
    get_target_property(name ${library} OUTPUT_NAME)
    string(APPEND PC_LIBS " -l${name}")
  endforeach()
  string(APPEND PC_LIBS " -Wl,--end-group")
  set(PC_CFLAGS ${cflags})
  foreach(definition IN LISTS definitions)
    string(APPEND PC_CFLAGS " -D${definition}")
  endforeach()
  set(PC_NAME ${file})
  set(PC_DESCRIPTION ${description})
  set(PC_REQUIRES ${requires})
  pcsuite_relative(PC_PREFIX_FROM_HERE ${PCSUITE_PKGCONFIG_INSTALL_DIR} .)
  string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_HERE ${PC_PREFIX_FROM_HERE})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/pcsuite.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${file}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${file}.pc DESTINATION ${PCSUITE_PKGCONFIG_INSTALL_DIR})
endfunction()

# Objects a library links directly (OBJECT libraries) are put on the link line of what
# links the library, after the archives, as in the build tree: installed, they are the
# package's own copies of the object files.
function(pcsuite_export_objects libraries objects)
  foreach(library IN LISTS libraries)
    get_target_property(linked ${library} LINK_LIBRARIES)
    foreach(item IN LISTS linked)
      # The build tree links a build's shape objects as $<BUILD_INTERFACE:$<TARGET_OBJECTS:x>>.
      string(REGEX REPLACE "^\\$<BUILD_INTERFACE:\\$<TARGET_OBJECTS:([^>]*)>>$" "\\1" item "${item}")
      if(item IN_LIST objects)
        target_link_libraries(${library} INTERFACE "$<INSTALL_INTERFACE:$<TARGET_OBJECTS:pcsuite::${item}>>")
      endif()
    endforeach()
  endforeach()
endfunction()

# A public target: an interface library over the libraries a program of one build links.
function(pcsuite_public_target name)
  add_library(pcsuite_${name} INTERFACE)
  target_link_libraries(pcsuite_${name} INTERFACE ${ARGN})
  set_target_properties(pcsuite_${name} PROPERTIES EXPORT_NAME ${name})
  add_library(pcsuite::${name} ALIAS pcsuite_${name})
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

# The libraries: everything platform/ and toolkit/ build, archives named pcsuite_*.
pcsuite_targets_under(${PROJECT_SOURCE_DIR}/platform STATIC_LIBRARY platform_libraries)
pcsuite_targets_under(${PROJECT_SOURCE_DIR}/toolkit STATIC_LIBRARY toolkit_libraries)
set(libraries ${platform_libraries} ${toolkit_libraries})
pcsuite_targets_under(${PROJECT_SOURCE_DIR}/platform OBJECT_LIBRARY platform_objects)
pcsuite_targets_under(${PROJECT_SOURCE_DIR}/toolkit OBJECT_LIBRARY toolkit_objects)
set(objects ${platform_objects} ${toolkit_objects})
pcsuite_attach_headers("${libraries}")
pcsuite_export_objects("${libraries}" "${objects}")
foreach(library IN LISTS objects)
  pcsuite_build_only_includes(${library})
endforeach()
foreach(library IN LISTS libraries)
  pcsuite_build_only_includes(${library})
  set(export_name ${library})
  # The public names belong to the interface targets below.
  if(library STREQUAL toolkit_graphics)
    set(export_name toolkit_graphics_start)
  endif()
  set_target_properties(${library} PROPERTIES OUTPUT_NAME pcsuite_${library} EXPORT_NAME ${export_name})
endforeach()

# The graphics build's menus are a library of their own until each source compiles once.
set(graphics_menus toolkit_menus)
if(TARGET toolkit_menus_graphics)
  set(graphics_menus toolkit_menus_graphics)
endif()
pcsuite_public_target(toolkit toolkit_text toolkit_menus toolkit_controls)
pcsuite_public_target(toolkit_graphics toolkit_graphics ${graphics_menus} toolkit_scroll_bars toolkit_push_buttons
                      toolkit_cursor_shapes)

install(TARGETS ${libraries} ${objects} pcsuite_toolkit pcsuite_toolkit_graphics EXPORT pcsuiteTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/pcsuite
  FILE_SET HEADERS DESTINATION ${PCSUITE_INCLUDE_INSTALL_DIR})
install(EXPORT pcsuiteTargets NAMESPACE pcsuite:: DESTINATION ${PCSUITE_CMAKE_INSTALL_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/pcsuiteConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/pcsuiteConfig.cmake
  INSTALL_DESTINATION ${PCSUITE_CMAKE_INSTALL_DIR}
  PATH_VARS PCSUITE_FONT_INSTALL_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/pcsuiteConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/pcsuiteConfig.cmake ${PROJECT_BINARY_DIR}/cmake/pcsuiteConfigVersion.cmake
  DESTINATION ${PCSUITE_CMAKE_INSTALL_DIR})

pcsuite_pkgconfig(pcsuite_toolkit pcsuite-toolkit "The text-mode windowing toolkit of the PC suite" "tinfo" "")
pcsuite_pkgconfig(pcsuite_toolkit_graphics pcsuite-toolkit-graphics
  "The graphics-mode windowing toolkit of the PC suite" "tinfo sdl2 libpng libsixel zlib"
  " -DPCSUITE_INSTALLED_BGI_DIR=\\\"\${prefix}/${PCSUITE_FONT_INSTALL_DIR}\\\"")

# The programs and the launcher, which finds them relative to itself.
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
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "g++, cmake, pkg-config, libncurses-dev, libsdl2-dev, libpng-dev, libsixel-dev, zlib1g-dev")
set(CPACK_STRIP_FILES ON)
include(CPack)
