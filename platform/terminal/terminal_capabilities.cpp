#include "platform/terminal/terminal_capabilities.h"

// term.h defines a macro for every long capability name (bell, columns, lines...):
// it comes last, and nothing below uses such a name.
#include <term.h>

namespace pc {
namespace {

std::string expand(const std::string& format, int a) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), a);
  return text ? text : "";
}

std::string expand(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), a, b);
  return text ? text : "";
}

std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace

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
  caps.scrollRegion = "\x1b[%i%p1%d;%p2%dr";
  caps.scrollForward = "\n";
  caps.scrollReverse = "\x1bM";
  caps.scrollForwardBy = "\x1b[%p1%dS";
  caps.scrollReverseBy = "\x1b[%p1%dT";
  caps.insertLine = "\x1b[L";
  caps.deleteLine = "\x1b[M";
  caps.insertLines = "\x1b[%p1%dL";
  caps.deleteLines = "\x1b[%p1%dM";
  caps.colours = 16;
  caps.backColourErase = true;
  return caps;
}

TerminalCapabilities TerminalCapabilities::fromTerminfo(int fd) {
  const TerminalCapabilities fallback = ansi();
  int error = 0;
  if (setupterm(nullptr, fd, &error) != 0) return fallback;
  TerminalCapabilities caps;
  caps.cursorAddress = stringCapability("cup");
  caps.columnAddress = stringCapability("hpa");
  caps.cursorRight = stringCapability("cuf");
  caps.cursorLeft = stringCapability("cub");
  caps.carriageReturn = stringCapability("cr");
  caps.lineDown = stringCapability("cud1");
  caps.setForeground = stringCapability("setaf");
  caps.setBackground = stringCapability("setab");
  caps.resetAttributes = stringCapability("sgr0");
  caps.boldOn = stringCapability("bold");
  caps.underlineOn = stringCapability("smul");
  caps.reverseOn = stringCapability("rev");
  caps.clearAll = stringCapability("clear");
  caps.clearToLineEnd = stringCapability("el");
  caps.enterAltScreen = stringCapability("smcup");
  caps.leaveAltScreen = stringCapability("rmcup");
  caps.hideCursor = stringCapability("civis");
  caps.showCursor = stringCapability("cnorm");
  caps.autoWrapOff = stringCapability("rmam");
  caps.autoWrapOn = stringCapability("smam");
  caps.ringBell = stringCapability("bel");
  caps.scrollRegion = stringCapability("csr");
  caps.scrollForward = stringCapability("ind");
  caps.scrollReverse = stringCapability("ri");
  caps.scrollForwardBy = stringCapability("indn");
  caps.scrollReverseBy = stringCapability("rin");
  caps.insertLine = stringCapability("il1");
  caps.deleteLine = stringCapability("dl1");
  caps.insertLines = stringCapability("il");
  caps.deleteLines = stringCapability("dl");
  caps.backColourErase = tigetflag("bce") > 0;
  const int colours = tigetnum("colors");
  caps.colours = caps.setForeground.empty() || caps.setBackground.empty() || colours < 8 ? 0 : colours;
  if (caps.cursorAddress.empty()) caps.cursorAddress = fallback.cursorAddress;
  if (caps.resetAttributes.empty()) caps.resetAttributes = fallback.resetAttributes;
  if (caps.clearAll.empty()) caps.clearAll = fallback.clearAll;
  if (caps.ringBell.empty()) caps.ringBell = fallback.ringBell;
  return caps;
}

std::string TerminalCapabilities::moveTo(int row, int column) const { return expand(cursorAddress, row, column); }
std::string TerminalCapabilities::toColumn(int column) const { return expand(columnAddress, column); }
std::string TerminalCapabilities::right(int n) const { return expand(cursorRight, n); }
std::string TerminalCapabilities::left(int n) const { return expand(cursorLeft, n); }
std::string TerminalCapabilities::foreground(int ansiColour) const { return expand(setForeground, ansiColour); }
std::string TerminalCapabilities::background(int ansiColour) const { return expand(setBackground, ansiColour); }
std::string TerminalCapabilities::region(int top, int bottom) const { return expand(scrollRegion, top, bottom); }
std::string TerminalCapabilities::forwardBy(int n) const { return expand(scrollForwardBy, n); }
std::string TerminalCapabilities::reverseBy(int n) const { return expand(scrollReverseBy, n); }
std::string TerminalCapabilities::insertBy(int n) const { return expand(insertLines, n); }
std::string TerminalCapabilities::deleteBy(int n) const { return expand(deleteLines, n); }

}  // namespace pc
