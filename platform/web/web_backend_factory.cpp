#include <memory>

#include "platform/backend.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/web/web_terminal_port.h"

namespace pc {

// In the page a text program has the terminal emulator (which speaks what ansi() sends)
// and a graphics program the canvas; the settings that choose elsewhere do not apply.
std::unique_ptr<Backend> makeBackend(const GraphicsBackends* graphics) {
  if (graphics) return graphics->makeWindow(true);
  return std::make_unique<TerminalBackend>(std::make_unique<WebTerminalPort>(), TerminalCapabilities::ansi());
}

}  // namespace pc
