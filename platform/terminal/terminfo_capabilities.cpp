/*
 * Fills a TerminalCapabilities from the terminfo entry that TERM names, then lets the environment
 * adjust it. setupterm loads the entry into the global cur_term, which the string, flag and number
 * lookups all read, so they belong between setupterm and del_curterm. What the entry lacks comes
 * out empty or zero, apart from a few strings taken from ansi().
 */
#include <cstdlib>

#include "platform/terminal/terminal_capabilities.h"

// term.h defines a macro for every long capability name (bell, columns, lines...):
// it comes last, and nothing below uses such a name.
#include <term.h>

namespace pc {
namespace {

std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for a string the entry lacks and -1 for a name that is no string
  // capability; both become empty, so callers test for one thing only.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return TerminalCapabilities::withoutPadding(value);
}

// The variable's value, empty when it is not set.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  // A string_view must not be built from null. Unset and empty variables look the same to the
  // callers.
  return value ? value : "";
}

// The entry of TERM, or ansi(), before the locale and the user's wishes apply.
TerminalCapabilities entryOfTerminal(int fd) {
  const TerminalCapabilities fallback = TerminalCapabilities::ansi();
  int error = 0;
  // The null name makes setupterm use TERM. Because error is passed, a failure is returned; with a
  // null pointer there, setupterm would print a message and exit the program.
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
  caps.lineDrawingMap = stringCapability("acsc");
  caps.enterLineDrawing = stringCapability("smacs");
  caps.leaveLineDrawing = stringCapability("rmacs");
  caps.enableLineDrawing = stringCapability("enacs");
  caps.scrollRegion = stringCapability("csr");
  caps.scrollForward = stringCapability("ind");
  caps.scrollReverse = stringCapability("ri");
  caps.scrollForwardBy = stringCapability("indn");
  caps.scrollReverseBy = stringCapability("rin");
  caps.insertLine = stringCapability("il1");
  caps.deleteLine = stringCapability("dl1");
  caps.insertLines = stringCapability("il");
  caps.deleteLines = stringCapability("dl");
  for (const std::string& name : KeyStrings::capabilities())
    if (std::string bytes = stringCapability(name.c_str()); !bytes.empty()) caps.keyStrings.emplace_back(name, bytes);
  // An absent flag gives 0 and a name that is no flag gives -1, hence the test for more than 0.
  caps.backColourErase = tigetflag("bce") > 0;
  const int colours = tigetnum("colors");
  // Missing numbers are negative and so fall under 8. An entry with 256 colours but no setab also
  // counts as 0.
  caps.colours = caps.setForeground.empty() || caps.setBackground.empty() || colours < 8 ? 0 : colours;
  const char* term = std::getenv("TERM");
  // The count and both colour strings change together, since 16 colours need strings that can
  // select them.
  if (caps.colours == 8 && term && TerminalCapabilities::takesAixtermColours(term)) {
    caps.setForeground = fallback.setForeground;
    caps.setBackground = fallback.setBackground;
    caps.colours = 16;
  }
  // Everything is copied out: the entry is freed, so that reading it again leaks nothing.
  del_curterm(cur_term);
  if (caps.cursorAddress.empty()) caps.cursorAddress = fallback.cursorAddress;
  if (caps.resetAttributes.empty()) caps.resetAttributes = fallback.resetAttributes;
  if (caps.clearAll.empty()) caps.clearAll = fallback.clearAll;
  if (caps.ringBell.empty()) caps.ringBell = fallback.ringBell;
  return caps;
}

}  // namespace

TerminalCapabilities TerminalCapabilities::fromTerminfo(int fd) {
  TerminalCapabilities caps = entryOfTerminal(fd);
  caps.codeset = localeCodeset(environment("LC_ALL"), environment("LC_CTYPE"), environment("LANG"));
  // The value does not matter, only that there is one: NO_COLOR=0 turns colours off too, an empty
  // NO_COLOR does not.
  if (!environment("NO_COLOR").empty()) caps.colours = 0;
  return caps;
}

}  // namespace pc
