#include "platform/window/display_loss.h"

#include <X11/Xlib.h>
#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/window/loaded_xlib.h"

namespace pc {
namespace {

void (*forgetDisplay)() = nullptr;

// Xlib ends the program itself if this returns, so it never does.
int onConnectionLost(Display*) {
  if (forgetDisplay) forgetDisplay();
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "%s: the connection to the X display %s was lost; ending\n", program_invocation_short_name,
               display ? display : "");
  std::exit(1);
}

// The kinds said so far; past the last slot nothing more is said.
struct ErrorKind {
  unsigned char error = 0;
  unsigned char request = 0;
};
ErrorKind saidKinds[16];
int saidCount = 0;

bool firstOfItsKind(const XErrorEvent& error) {
  for (int i = 0; i < saidCount; ++i)
    if (saidKinds[i].error == error.error_code && saidKinds[i].request == error.request_code) return false;
  if (saidCount == static_cast<int>(std::size(saidKinds))) return false;
  saidKinds[saidCount++] = {error.error_code, error.request_code};
  return true;
}

// Names the error and the request as Xlib's own handler does, from Xlib's tables: no
// call here sends a request, which a handler must not.
int onProtocolError(Display* display, XErrorEvent* error) {
  if (!firstOfItsKind(*error)) return 0;
  const auto errorText = loadedXlib<decltype(&XGetErrorText)>("XGetErrorText");
  const auto databaseText = loadedXlib<decltype(&XGetErrorDatabaseText)>("XGetErrorDatabaseText");
  char what[128] = "";
  char request[64] = "";
  if (errorText) errorText(display, error->error_code, what, sizeof what);
  const std::string code = std::to_string(error->request_code);
  if (databaseText) databaseText(display, "XRequest", code.c_str(), "", request, sizeof request);
  std::fprintf(stderr, "%s: the X server refused a request: %s, request %s %s, resource 0x%lx\n",
               program_invocation_short_name, what, code.c_str(), request, error->resourceid);
  return 0;
}

}  // namespace

void endProgramOnDisplayLoss(void (*forget)()) {
  // SDL brought Xlib in when it connected; without it loaded, there is no X connection.
  if (const auto set = loadedXlib<decltype(&XSetIOErrorHandler)>("XSetIOErrorHandler")) {
    forgetDisplay = forget;
    set(onConnectionLost);
  }
}

void reportProtocolErrors() {
  if (const auto set = loadedXlib<decltype(&XSetErrorHandler)>("XSetErrorHandler")) set(onProtocolError);
}

}  // namespace pc
