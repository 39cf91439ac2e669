/*
 * Starts the key-echo program in a pty and reads its key line back from the emulated screen, where
 * the running key number shows how far the program has got with its input.
 */
#include "tests/support/terminal/keyecho_screen.h"

namespace test {

bool startKeyecho(VtermTerminal& term, const std::vector<std::string>& args, const VtermTerminal::Options& options) {
  return term.start(programPath("keyecho"), args, options) && term.waitForText(kTitle) && term.waitSettled();
}

std::string keyLine(const VtermTerminal& term) {
  std::string line = term.rowText(kKeyRow);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

bool waitForKeyCount(VtermTerminal& term, unsigned count, int timeoutMs) {
  const std::string prefix = "keys " + keyEntry(count, "");
  // The blank that ends the prefix keeps count 1 from matching a line that starts "keys #12".
  return term.waitFor([&] { return keyLine(term).rfind(prefix, 0) == 0; }, timeoutMs);
}

std::string keyEntry(unsigned count, const char* hexCode) {
  std::string entry = "#";
  entry += std::to_string(count);
  entry += ' ';
  return entry += hexCode;
}

}  // namespace test
