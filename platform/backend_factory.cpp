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

bool desktopDisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

void registerWindowBackend(WindowBackendMaker maker) { windowBackendMaker = maker; }

std::unique_ptr<Backend> makeBackend(bool forGraphics) {
  const char* display = std::getenv("VPC_DISPLAY");
  if (display && std::strcmp(display, "headless") == 0) return makeScriptedHeadless();
  // Graphics programs leave the terminal alone: a window, or without a display none at
  // all. Text programs have no window; they take the terminal whatever VPC_DISPLAY says.
  const bool windowAsked = display && std::strcmp(display, "window") == 0;
  if (forGraphics && windowBackendMaker && (windowAsked || !display))
    return windowBackendMaker(windowAsked || desktopDisplayPresent());
  return makeTextBackend();
}

}  // namespace pc
