# The WebAssembly build (emcmake, preset web): every program is a module factory
# (createProgram) for the site's run.html. Its waits yield to the page through Asyncify;
# the exit status reaches the page through onExit; standard input and output go to the
# page's terminal. Graphics programs carry their fonts, in /bgi of the page's file system.
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(PCSUITE_BENCH OFF CACHE BOOL "" FORCE)
set(PCSUITE_STATIC_PROGRAMS OFF CACHE BOOL "" FORCE)
set(PCSUITE_WEB_LINK_OPTIONS
  -Os -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1 -sMODULARIZE=1 -sEXPORT_NAME=createProgram -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "-sASYNCIFY_IMPORTS=['jsWaitForInput','wasi_snapshot_preview1.fd_read']"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/stdio_library.js"
  "SHELL:--post-js ${PROJECT_SOURCE_DIR}/platform/web/main_exit.js")

# pcsuite_web_program(<name> [WINDOW]): WINDOW for a graphics program, which gets the fonts.
function(pcsuite_web_program name)
  target_link_options(${name} PRIVATE ${PCSUITE_WEB_LINK_OPTIONS})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/platform/web/main_exit.js ${PROJECT_SOURCE_DIR}/platform/web/stdio_library.js)
  if(ARGN)
    target_compile_definitions(${name} PRIVATE PCSUITE_INSTALLED_BGI_DIR="/bgi")
    target_link_options(${name} PRIVATE "SHELL:--embed-file ${PCSUITE_BGI_DIR}@/bgi")
  endif()
endfunction()
