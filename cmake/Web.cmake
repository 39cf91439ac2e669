# The WebAssembly build (emcmake, preset web): every program is a module factory
# (createProgram) for the site's run.html. Its waits yield to the page through Asyncify;
# the exit status reaches the page through onExit; standard input and output go to the
# page's terminal. Graphics programs carry their fonts.
set(PCSUITE_TESTS OFF CACHE BOOL "" FORCE)
set(PCSUITE_STATIC_PROGRAMS OFF CACHE BOOL "" FORCE)
set(PCSUITE_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1 -sMODULARIZE=1 -sEXPORT_NAME=createProgram -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "-sASYNCIFY_IMPORTS=['jsWaitForInput','wasi_snapshot_preview1.fd_read']"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/stdio_library.js"
  "SHELL:--post-js ${PROJECT_SOURCE_DIR}/platform/web/main_exit.js")

function(pcsuite_web_program name)
  target_link_options(${name} PRIVATE ${PCSUITE_WEB_LINK_OPTIONS})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/platform/web/main_exit.js ${PROJECT_SOURCE_DIR}/platform/web/stdio_library.js)
  pcsuite_links(${name} platform_window has_window)
  if(has_window)
    target_link_options(${name} PRIVATE "SHELL:--embed-file ${PCSUITE_BGI_DIR}@${PCSUITE_BGI_DIR}")
  endif()
endfunction()
