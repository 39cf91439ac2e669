# The WebAssembly build (emcmake, preset web): every program is a module for the site's
# runtime (platform/web/ gives the link options). Graphics programs find their fonts in
# /bgi of the page's file system, which the runtime fills from the site's bgi/ folder.
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(PCSUITE_BENCH OFF CACHE BOOL "" FORCE)
set(PCSUITE_STATIC_PROGRAMS OFF CACHE BOOL "" FORCE)
# Compiled for size; linked at the level platform/web/ gives.
add_compile_options(-Os)

# pcsuite_web_program(<name> [WINDOW]): WINDOW for a graphics program, which reads fonts.
function(pcsuite_web_program name)
  if(ARGN)
    target_compile_definitions(${name} PRIVATE PCSUITE_INSTALLED_BGI_DIR="/bgi")
  endif()
endfunction()
