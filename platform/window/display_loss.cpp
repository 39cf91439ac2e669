#include "platform/window/display_loss.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>

#include "platform/window/loaded_xlib.h"

namespace pc {
namespace {

using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler handler);
using SetErrorHandler = XErrorHandler (*)(XErrorHandler handler);

void (*forgetDisplay)() = nullptr;
XErrorHandler otherErrors = nullptr;

// Xlib ends the program itself if this returns, so it never does.
int onConnectionLost(Display*) {
  if (forgetDisplay) forgetDisplay();
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "%s: the connection to the X display %s was lost; ending\n", program_invocation_short_name,
               display ? display : "");
  std::exit(1);
}

// SDL ends its own waits with an event it sends its window through a second connection,
// which the server may take after the window is gone, at the program's end. The window
// waits without it (DisplayWait), but should such an event still go: that error, a
// window no longer there for an event sent, means nothing to the program.
int onProtocolError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return otherErrors ? otherErrors(display, error) : 0;
}

}  // namespace

void endProgramOnDisplayLoss(void (*forget)()) {
  if (auto set = loadedXlib<SetIOErrorHandler>("XSetIOErrorHandler")) {
    forgetDisplay = forget;
    set(onConnectionLost);
  }
}

void ignoreEventsSentToAWindowGone() {
  if (!std::getenv("DISPLAY")) return;  // no X server to connect to
  // Loaded for good: SDL then takes the same Xlib, and the handler below outlives SDL's
  // own reference.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY);
  if (!xlib) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"))) {
    const XErrorHandler previous = set(onProtocolError);
    if (previous != onProtocolError) otherErrors = previous;
  }
}

}  // namespace pc
