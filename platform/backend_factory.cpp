#include <errno.h>  // program_invocation_short_name
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script_file.h"
#include "platform/settings.h"
#include "platform/terminal/plain_backend.h"
#include "platform/terminal/posix_terminal_port.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_capabilities.h"

namespace pc {

namespace {

std::unique_ptr<Backend> makeScriptedHeadless() {
  auto backend = std::make_unique<HeadlessBackend>(HeadlessSetup{.endWhenScriptDone = true});
  if (const std::string path = inputScriptPath(); !path.empty()) {
    std::string error;
    const std::optional<std::string> text = readScriptFile(path.c_str(), error);
    if (!text || !backend->queueScript(*text, &error)) {
      std::fprintf(stderr, "VPC_INPUT: %s: %s\n", path.c_str(), error.c_str());
      std::exit(2);
    }
  }
  return backend;
}

std::unique_ptr<Backend> makeTerminalBackend(std::unique_ptr<PosixTerminalPort> port) {
  const TerminalCapabilities caps = TerminalCapabilities::fromTerminfo(port->outputFd());
  return std::make_unique<TerminalBackend>(std::move(port), caps);
}

// The terminal when standard input and output both are one. When either is redirected,
// the controlling terminal, as less and vim do; plain text without one, or when asked.
// Only full-screen programs come here: the console samples use the standard streams
// and the one-key reader, which never start the machine.
std::unique_ptr<Backend> makeTextBackend(bool plainAsked) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
    return makeTerminalBackend(PosixTerminalPort::forStandardStreams());
  if (!plainAsked)
    if (std::unique_ptr<PosixTerminalPort> tty = PosixTerminalPort::forControllingTerminal())
      return makeTerminalBackend(std::move(tty));
  return std::make_unique<PlainBackend>(std::make_unique<PosixTerminalPort>(STDIN_FILENO, STDOUT_FILENO, false));
}

bool desktopDisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// A graphics program gets a window, when asked or when a desktop is there, else the
// terminal when it shows pictures. Without either the window back end shows nothing,
// and initgraph reports that no adapter is there.
std::unique_ptr<Backend> makeGraphicsBackend(std::string_view display, const GraphicsBackends& graphics) {
  const bool windowAsked = display == "window";
  if (windowAsked || (display != "terminal" && desktopDisplayPresent())) return graphics.makeWindow(true);
  if (graphics.makePictureTerminal)
    if (std::unique_ptr<Backend> terminal = graphics.makePictureTerminal()) return terminal;
  std::fprintf(stderr,
               "%s: no display for the graphics screen, and the terminal shows no pictures: set DISPLAY, run in a "
               "terminal with sixel or kitty graphics (VPC_GRAPHICS=sixel or kitty forces one), or "
               "VPC_DISPLAY=headless\n",
               program_invocation_short_name);
  return graphics.makeWindow(false);
}

}  // namespace

std::unique_ptr<Backend> makeBackend(const GraphicsBackends* graphics) {
  warnAboutSettings();
  const std::string_view display = displaySetting();
  if (display == "headless") return makeScriptedHeadless();
  if (display == "window" && !graphics)
    std::fprintf(stderr, "%s: VPC_DISPLAY=window does not apply: this program shows text; it uses the terminal\n",
                 program_invocation_short_name);
  // Graphics programs take a window, or a terminal that shows pictures, or none at all.
  // Text programs have no window; they take the terminal unless plain text is asked.
  if (graphics && display != "plain") return makeGraphicsBackend(display, *graphics);
  return makeTextBackend(display == "plain");
}

}  // namespace pc
