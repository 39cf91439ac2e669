#pragma once
#include <string>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"

// The keyecho fixture in a pty: its key line (row 2) reads "keys #N CODE NAME",
// its mouse lines (rows 4, 5) the driver's position, buttons and counters.
namespace test {

constexpr int kKeyRow = 2;
constexpr int kMouseRow = 4;
constexpr int kCounterRow = 5;
constexpr const char* kTitle = "keyecho: keys and mouse";

// Starts keyecho and waits for its first screen.
bool startKeyecho(VtermTerminal& term, const std::vector<std::string>& args = {},
                  const VtermTerminal::Options& options = {});

// The key line without trailing blanks.
std::string keyLine(const VtermTerminal& term);
// Waits until the program has read count keys; false on time-out.
bool waitForKeyCount(VtermTerminal& term, unsigned count, int timeoutMs = 5000);
// "#N CODE" of the count-th key, as the key line and the history show it.
std::string keyEntry(unsigned count, const char* hexCode);

}  // namespace test
