/*
 * Builds capability sets for several kinds of terminal in memory, without reading terminfo. Most
 * are made by overriding fields of another: tmux256 starts from xterm256, screen from tmux256 and
 * linuxConsole from screen, so a change to one also reaches those built on it.
 */
#include "tests/support/terminal/terminal_entries.h"

namespace test {
namespace {

using pc::TerminalCapabilities;

TerminalCapabilities xterm256() {
  TerminalCapabilities caps = TerminalCapabilities::ansi();
  caps.resetAttributes = "\x1b(B\x1b[m";
  // Three ranges: below 8, 8 to 15 and the rest. Colour 3 gives 33, 12 gives 94 (12 - 8 = 4 after
  // the 9) and 200 gives 38;5;200.
  caps.setForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.setBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.colours = 256;
  caps.backColourErase = true;
  return caps;
}

TerminalCapabilities tmux256() {
  TerminalCapabilities caps = xterm256();
  caps.resetAttributes = "\x1b[m\x0f";
  caps.clearAll = "\x1b[H\x1b[J";
  caps.backColourErase = false;
  return caps;
}

TerminalCapabilities screen() {
  TerminalCapabilities caps = tmux256();
  caps.setForeground = "\x1b[3%p1%dm";
  caps.setBackground = "\x1b[4%p1%dm";
  caps.colours = 8;
  return caps;
}

TerminalCapabilities linuxConsole() {
  TerminalCapabilities caps = screen();
  caps.scrollForwardBy.clear();
  caps.scrollReverseBy.clear();
  caps.backColourErase = true;
  return caps;
}

// As read from terminfo: its padding already dropped.
TerminalCapabilities vt100() {
  // All scrolling goes first and the lines below put back the region and the single-line scrolls,
  // so scrolling by a count and inserting or deleting lines stay absent.
  TerminalCapabilities caps = withoutScrolling(TerminalCapabilities::ansi());
  caps.scrollRegion = "\x1b[%i%p1%d;%p2%dr";
  caps.scrollForward = "\n";
  caps.scrollReverse = "\x1bM";
  caps.columnAddress.clear();
  caps.resetAttributes = "\x1b[m\x0f";
  caps.clearAll = "\x1b[H\x1b[J";
  caps.setForeground.clear();
  caps.setBackground.clear();
  caps.colours = 0;
  caps.backColourErase = false;
  return caps;
}

TerminalCapabilities withoutRegion() {
  TerminalCapabilities caps = xterm256();
  // Only the region goes; the strings that insert and delete lines stay as xterm256 has them.
  caps.scrollRegion.clear();
  return caps;
}

}  // namespace

std::vector<TerminalEntry> terminalEntries() {
  return {{"xterm-256color", xterm256()},
          {"tmux-256color", tmux256()},
          {"screen", screen()},
          {"linux", linuxConsole()},
          {"vt100", vt100()},
          {"no csr: rows deleted and inserted", withoutRegion()},
          {"no way to scroll", withoutScrolling(xterm256())}};
}

TerminalCapabilities withoutScrolling(TerminalCapabilities caps) {
  caps.scrollRegion.clear();
  caps.scrollForward.clear();
  caps.scrollReverse.clear();
  caps.scrollForwardBy.clear();
  caps.scrollReverseBy.clear();
  caps.insertLine.clear();
  caps.deleteLine.clear();
  caps.insertLines.clear();
  caps.deleteLines.clear();
  return caps;
}

}  // namespace test
