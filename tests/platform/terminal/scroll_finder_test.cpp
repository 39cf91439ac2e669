/*
 * Checks which band of rows the finder proposes to scroll to turn the screen shown into the one
 * wanted. Each 80 by 25 screen is written as 25 characters, one per row, which rowsOf expands into
 * cells. The finder knows the terminal through TerminalScroll, so the same pair of screens can be
 * tried with and without scrolling capabilities.
 */
#include "platform/terminal/scroll_finder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/terminal/terminal_entries.h"

namespace pc {

// Stays outside the unnamed namespace so that argument-dependent lookup finds it when GoogleTest
// prints a failed comparison.
std::ostream& operator<<(std::ostream& out, const RowScroll& s) {
  return out << "rows " << s.top << ".." << s.bottom << " by " << s.shift;
}

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// A screen whose row r is filled with the glyph ids[r] ('.' a blank row).
std::vector<CellLook> rowsOf(const std::string& ids) {
  std::vector<CellLook> looks;
  for (const char id : ids) {
    for (int column = 0; column < kColumns; ++column) {
      CellLook look;
      // Every third column holds a digit that depends on the column alone, so two rows of
      // different letters still agree in 27 of their 80 cells.
      look.glyph = static_cast<uint8_t>(id == '.' ? ' ' : (column % 3 ? id : '0' + column % 10));
      looks.push_back(look);
    }
  }
  return looks;
}

TEST(ScrollFinder, FindsTheBandThatMovedWhenScrollingItPays) {
  const struct {
    const char* what;
    const char* shown;
    const char* wanted;
    // Both top and bottom belong to the band, and a positive shift moves text up: with {1, 23, 1}
    // old rows 2 to 23 land on 1 to 22, and row 23 is left to be drawn anew.
    std::optional<RowScroll> found;
  } cases[] = {
      {"nothing moved", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY", std::nullopt},
      {"rows changed in place", "ABCDEFGHIJKLMNOPQRSTUVWXY", "AbCdEfGhIJKLMNOPQRSTUVWXY", std::nullopt},
      {"a viewer's page one line on", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ACDEFGHIJKLMNOPQRSTUVWXzY", RowScroll{1, 23, 1}},
      {"a viewer's page one line back", "ABCDEFGHIJKLMNOPQRSTUVWXY", "AzBCDEFGHIJKLMNOPQRSTUVWY", RowScroll{1, 23, -1}},
      {"the whole screen up three", "ABCDEFGHIJKLMNOPQRSTUVWXY", "DEFGHIJKLMNOPQRSTUVWXYabc", RowScroll{0, 24, 3}},
      {"console text at the bottom", "ABCDEFGHIJKLMNOPQRSTUVWXY", "BCDEFGHIJKLMNOPQRSTUVWXY.", RowScroll{0, 24, 1}},
      {"the last row into the one above", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWYz",
       RowScroll{23, 24, 1}},
      {"a band with a changed row inside", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ACDEFGHIJKLmNOPQRSTUVWXzY",
       RowScroll{1, 23, 1}},
  };
  const TerminalCapabilities caps = test::terminalEntries().front().caps;
  const TerminalScroll scroll(caps);
  ScrollFinder finder(scroll, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(finder.find(rowsOf(c.shown), rowsOf(c.wanted), kColumns, kRows, CellLook{}, 0), c.found);
  }
}

// These screens give a scroll in the table above, so the capabilities alone account for the empty
// answer.
TEST(ScrollFinder, ATerminalThatCannotScrollGetsNoScroll) {
  const TerminalCapabilities caps = test::withoutScrolling(test::terminalEntries().front().caps);
  const TerminalScroll scroll(caps);
  ScrollFinder finder(scroll, 3);
  EXPECT_EQ(finder.find(rowsOf("ABCDEFGHIJKLMNOPQRSTUVWXY"), rowsOf("ACDEFGHIJKLMNOPQRSTUVWXzY"), kColumns, kRows,
                        CellLook{}, 0),
            std::nullopt);
}

}  // namespace
}  // namespace pc
