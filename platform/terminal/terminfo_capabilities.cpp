#include "platform/terminal/terminal_capabilities.h"

// term.h defines a macro for every long capability name (bell, columns, lines...):
// it comes last, and nothing below uses such a name.
#include <term.h>

namespace pc {
namespace {

std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace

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
  caps.backColourErase = tigetflag("bce") > 0;
  const int colours = tigetnum("colors");
  caps.colours = caps.setForeground.empty() || caps.setBackground.empty() || colours < 8 ? 0 : colours;
  if (caps.cursorAddress.empty()) caps.cursorAddress = fallback.cursorAddress;
  if (caps.resetAttributes.empty()) caps.resetAttributes = fallback.resetAttributes;
  if (caps.clearAll.empty()) caps.clearAll = fallback.clearAll;
  if (caps.ringBell.empty()) caps.ringBell = fallback.ringBell;
  return caps;
}

}  // namespace pc
