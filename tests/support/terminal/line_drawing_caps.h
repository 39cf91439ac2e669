#pragma once
#include "platform/terminal/terminal_capabilities.h"

namespace test {

// ECMA-48 capabilities in a codeset, with line drawing as terminfo entries have it.
struct LineDrawing {
  const char* map;
  const char* enter;
  const char* leave;
  const char* enable;
  const char* reset;
};

// xterm designates G0; the VT100 shifts to G1, which enacs designates, and its sgr0 shifts back.
inline constexpr LineDrawing kXtermLineDrawing = {"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0",
                                                  "\x1b(B", "", "\x1b(B\x1b[m"};
inline constexpr LineDrawing kVt100LineDrawing = {"``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x0e", "\x0f",
                                                  "\x1b(B\x1b)0", "\x1b[m\x0f"};

inline pc::TerminalCapabilities capsWith(const char* codeset, const LineDrawing& lines) {
  pc::TerminalCapabilities caps = pc::TerminalCapabilities::ansi();
  caps.codeset = codeset;
  caps.lineDrawingMap = lines.map;
  caps.enterLineDrawing = lines.enter;
  caps.leaveLineDrawing = lines.leave;
  caps.enableLineDrawing = lines.enable;
  caps.resetAttributes = lines.reset;
  return caps;
}

}  // namespace test
