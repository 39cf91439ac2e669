#pragma once
#include <vector>

#include "platform/terminal/terminal_capabilities.h"

namespace test {

struct TerminalEntry {
  const char* name;
  pc::TerminalCapabilities caps;
};

// The capabilities of xterm-256color, tmux-256color, screen, linux and vt100 as their
// terminfo entries have them, then an xterm without a scrolling region and one without
// any way to scroll.
std::vector<TerminalEntry> terminalEntries();

// caps with every string that moves rows taken out.
pc::TerminalCapabilities withoutScrolling(pc::TerminalCapabilities caps);

}  // namespace test
