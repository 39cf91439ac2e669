/*
 * Sends program text to standard output, translating it for a terminal.
 */
#include "platform/standard_output.h"

#include <unistd.h>

#include <cstdio>

#include "platform/terminal/console_text.h"
#include "platform/terminal/terminal_capabilities.h"

namespace pc {

bool standardOutputIsTerminal() {
  // Asked once and kept: redirecting the descriptor later does not change the answer.
  static const bool terminal = isatty(STDOUT_FILENO) != 0;
  return terminal;
}

void writeStandardOutput(std::string_view text) {
  if (standardOutputIsTerminal()) {
    // Built at the first terminal write and kept, so its record of having enabled line drawing
    // lasts across calls.
    static ConsoleText console(TerminalCapabilities::fromTerminfo(STDOUT_FILENO));
    const std::string shown = console.render(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fflush(stdout);
}

}  // namespace pc
