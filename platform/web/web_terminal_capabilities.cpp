#include "platform/terminal/terminal_capabilities.h"

namespace pc {

// The page's terminal has no terminfo entry: it is xterm.js, which takes ECMA-48
// controls, 16 colours and UTF-8, what ansi() describes.
TerminalCapabilities TerminalCapabilities::fromTerminfo(int) { return ansi(); }

}  // namespace pc
