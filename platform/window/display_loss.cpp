#include "platform/window/display_loss.h"

#include <dlfcn.h>
#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>

namespace pc {
namespace {

// Xlib's handler type, its Display left opaque: the handler never looks at it.
using IOErrorHandler = int (*)(void* display);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler handler);

void (*forgetDisplay)() = nullptr;

// Xlib ends the program itself if this returns, so it never does.
int onConnectionLost(void*) {
  if (forgetDisplay) forgetDisplay();
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "%s: the connection to the X display %s was lost; ending\n", program_invocation_short_name,
               display ? display : "");
  std::exit(1);
}

}  // namespace

void endProgramOnDisplayLoss(void (*forget)()) {
  // SDL brought Xlib in when it connected; without it loaded, there is no X connection.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  if (auto set = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) {
    forgetDisplay = forget;
    set(onConnectionLost);
  }
  dlclose(xlib);  // only drops the reference taken here: SDL keeps Xlib loaded
}

}  // namespace pc
