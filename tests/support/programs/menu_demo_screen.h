#pragma once
#include <string>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_format.h"

// Reading the menu demos' screens in the pseudo-terminal.
namespace test {

// Starts a demo and waits for its first screen, which shows `shown`; without a mouse
// driver when asked.
// A terminal one row taller than the PC screen keeps the whole last picture in view
// after the program ends, with the shell's next line below it.
inline bool startDemo(VtermTerminal& term, const std::string& program, const char* shown, bool mouse = true,
                      int rows = 25) {
  VtermTerminal::Options options;
  options.rows = rows;
  if (!mouse) options.env.emplace_back("VPC_MOUSE", "off");
  return term.start(programPath(program), {}, options) && term.waitForText(shown) && term.waitSettled();
}

inline std::string attrs(const char* attr, int n) { return repeated(attr, n, " "); }

// The rows of a single-line framed menu, client width 15, with or without a close box.
inline std::vector<std::string> menuRows(const std::vector<std::string>& labels, bool closeBox) {
  std::vector<std::string> rows{closeBox ? "┌┤◘├" + repeated("─", 12) + "┐" : "┌" + repeated("─", 15) + "┐"};
  for (const std::string& label : labels) rows.push_back("│" + label + std::string(15 - label.size(), ' ') + "│");
  rows.push_back("└" + repeated("─", 15) + "┘");
  return rows;
}

// True when the menu's rows are on the screen with their frame's corner at (x, y).
inline bool menuShownAt(const VtermTerminal& term, int x, int y, const std::vector<std::string>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (term.rowText(y + static_cast<int>(i), x, 17) != rows[i]) return false;
  return true;
}

// The label lit in the highlight colour across the 15 cells of its line.
inline bool entryLit(const VtermTerminal& term, int x, int y) { return term.attrRun(x, y, 15) == attrs("70", 15); }

inline bool waitForEntryLit(VtermTerminal& term, int x, int y) {
  return term.waitFor([&] { return entryLit(term, x, y); });
}

// Cells of the medium shade in red on black over a block of the screen.
inline int shadeCells(const VtermTerminal& term, int x, int y, int w, int h) {
  int count = 0;
  for (int row = y; row < y + h; ++row)
    for (int column = x; column < x + w; ++column)
      if (term.cell(column, row).cp437 == 0xB1 && term.attrAt(column, row) == 0x04) ++count;
  return count;
}

// The action box at (30, 10) naming an entry, drawn while it is the active target.
inline bool actionBoxShows(const VtermTerminal& term, const std::string& label) {
  const std::string text = label + " Action";
  const int width = static_cast<int>(text.size());
  return term.rowText(10, 30, width + 2) == "╔┤◘├" + repeated("═", width - 3) + "╗" &&
         term.rowText(11, 30, width + 2) == "║" + text + "║";
}

}  // namespace test
