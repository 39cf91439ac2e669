#include "x_requests.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

std::vector<unsigned long> sentTo;

}  // namespace

// The executable exports this, so that SDL's calls come here before they go to Xlib.
extern "C" Status XSendEvent(Display* display, Window window, Bool propagate, long mask, XEvent* event) {
  sentTo.push_back(window);
  static const auto xlibSendEvent = reinterpret_cast<decltype(&XSendEvent)>(dlsym(RTLD_NEXT, "XSendEvent"));
  return xlibSendEvent(display, window, propagate, mask, event);
}

namespace x_requests {

const std::vector<unsigned long>& windowsSentTo() { return sentTo; }

void clearWindowsSentTo() { sentTo.clear(); }

}  // namespace x_requests
