#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/terminal/plain_backend.h"
#include "platform/terminal/posix_terminal_port.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_capabilities.h"

namespace pc {
namespace {

std::unique_ptr<Backend> makeScriptedHeadless() {
  auto backend = std::make_unique<HeadlessBackend>(true, true);
  if (const char* path = std::getenv("VPC_INPUT"); path && *path) {
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "VPC_INPUT: cannot read %s\n", path);
      std::exit(2);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!backend->queueScript(text.str(), &error)) {
      std::fprintf(stderr, "VPC_INPUT: %s: %s\n", path, error.c_str());
      std::exit(2);
    }
  }
  return backend;
}

// The terminal when standard input and output both are one; plain text otherwise.
std::unique_ptr<Backend> makeTextBackend() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return std::make_unique<PlainBackend>(std::make_unique<PosixTerminalPort>(STDIN_FILENO, STDOUT_FILENO, false));
  std::unique_ptr<PosixTerminalPort> port = PosixTerminalPort::forStandardStreams();
  const TerminalCapabilities caps = TerminalCapabilities::fromTerminfo(STDOUT_FILENO);
  return std::make_unique<TerminalBackend>(std::move(port), caps);
}

WindowBackendMaker windowBackendMaker = nullptr;
PictureTerminalMaker pictureTerminalMaker = nullptr;

bool desktopDisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

bool settingIs(const char* value, const char* wanted) { return value && std::strcmp(value, wanted) == 0; }

// A window where there is a display, else the terminal if it shows pictures; without
// either, a back end that cannot show graphics, and a word on what would.
std::unique_ptr<Backend> makeGraphicsBackend(const char* display) {
  const bool windowAsked = settingIs(display, "window");
  const bool terminalAsked = settingIs(display, "terminal");
  if (windowBackendMaker && (windowAsked || (!terminalAsked && desktopDisplayPresent())))
    return windowBackendMaker(true);
  if (!windowAsked && pictureTerminalMaker)
    if (std::unique_ptr<Backend> terminal = pictureTerminalMaker()) return terminal;
  std::fputs("No display for a window, and the terminal shows no pictures: set DISPLAY, or run in a terminal "
             "with sixel or kitty graphics (VPC_GRAPHICS=sixel or kitty forces one).\n",
             stderr);
  return windowBackendMaker ? windowBackendMaker(false) : makeTextBackend();
}

}  // namespace

void registerWindowBackend(WindowBackendMaker maker) { windowBackendMaker = maker; }
void registerPictureTerminalBackend(PictureTerminalMaker maker) { pictureTerminalMaker = maker; }

std::unique_ptr<Backend> makeBackend(bool forGraphics) {
  const char* display = std::getenv("VPC_DISPLAY");
  if (settingIs(display, "headless")) return makeScriptedHeadless();
  // Text programs have no window; they take the terminal whatever VPC_DISPLAY says.
  if (forGraphics) return makeGraphicsBackend(display);
  return makeTextBackend();
}

}  // namespace pc
