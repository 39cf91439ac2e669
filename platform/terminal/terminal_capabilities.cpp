#include "platform/terminal/terminal_capabilities.h"

#include "platform/terminal/parameter_string.h"

namespace pc {

TerminalCapabilities TerminalCapabilities::ansi() {
  TerminalCapabilities caps;
  caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  caps.columnAddress = "\x1b[%i%p1%dG";
  caps.cursorRight = "\x1b[%p1%dC";
  caps.cursorLeft = "\x1b[%p1%dD";
  caps.carriageReturn = "\r";
  caps.lineDown = "\n";
  caps.setForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
  caps.setBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";
  caps.resetAttributes = "\x1b[m";
  caps.boldOn = "\x1b[1m";
  caps.underlineOn = "\x1b[4m";
  caps.reverseOn = "\x1b[7m";
  caps.clearAll = "\x1b[H\x1b[2J";
  caps.clearToLineEnd = "\x1b[K";
  caps.enterAltScreen = "\x1b[?1049h";
  caps.leaveAltScreen = "\x1b[?1049l";
  caps.hideCursor = "\x1b[?25l";
  caps.showCursor = "\x1b[?25h";
  caps.autoWrapOff = "\x1b[?7l";
  caps.autoWrapOn = "\x1b[?7h";
  caps.ringBell = "\a";
  caps.colours = 16;
  caps.backColourErase = true;
  return caps;
}

std::string TerminalCapabilities::moveTo(int row, int column) const {
  return expandParameters(cursorAddress, row, column);
}
std::string TerminalCapabilities::toColumn(int column) const { return expandParameters(columnAddress, column); }
std::string TerminalCapabilities::right(int n) const { return expandParameters(cursorRight, n); }
std::string TerminalCapabilities::left(int n) const { return expandParameters(cursorLeft, n); }
std::string TerminalCapabilities::foreground(int colour) const { return expandParameters(setForeground, colour); }
std::string TerminalCapabilities::background(int colour) const { return expandParameters(setBackground, colour); }

}  // namespace pc
