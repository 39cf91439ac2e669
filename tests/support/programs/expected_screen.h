#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"

// The 80 x 25 screen a window demo should show, painted cell by cell from the
// known window geometry, and compared with the terminal cell by cell (code page 437
// character and attribute).
namespace test {

class ExpectedScreen {
 public:
  ExpectedScreen() : cells_(80 * 25) {}

  void fill(int x, int y, int w, int h, int ch, uint8_t attr) {
    for (int row = y; row < y + h; ++row)
      for (int column = x; column < x + w; ++column) cells_[row * 80 + column] = {ch, attr};
  }
  void text(int x, int y, const std::string& s, uint8_t attr) {
    for (size_t i = 0; i < s.size(); ++i) cells_[y * 80 + x + static_cast<int>(i)] = {static_cast<uint8_t>(s[i]), attr};
  }
  // A shadow keeps the characters and darkens the attributes.
  void darken(int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row)
      for (int column = x; column < x + w; ++column) cells_[row * 80 + column].attr = 0x08;
  }
  // One frame line of box set 2 (double) or 3 (single corners, "-" and "|"), with
  // the close box at the top left.
  void framedWindow(int x, int y, int w, int h, int set, uint8_t frameAttr, uint8_t clientAttr) {
    const bool dbl = set == 2;
    const int horizontal = dbl ? 0xCD : 0x2D, vertical = dbl ? 0xBA : 0x7C;
    fill(x, y, w, 1, horizontal, frameAttr);
    fill(x, y + h - 1, w, 1, horizontal, frameAttr);
    fill(x, y, 1, h, vertical, frameAttr);
    fill(x + w - 1, y, 1, h, vertical, frameAttr);
    fill(x, y, 1, 1, dbl ? 0xC9 : 0xDA, frameAttr);
    fill(x + w - 1, y, 1, 1, dbl ? 0xBB : 0xBF, frameAttr);
    fill(x, y + h - 1, 1, 1, dbl ? 0xC8 : 0xC0, frameAttr);
    fill(x + w - 1, y + h - 1, 1, 1, dbl ? 0xBC : 0xD9, frameAttr);
    text(x + 1, y, "\xB4\x08\xC3", frameAttr);
    fill(x + 1, y + 1, w - 2, h - 2, 0xB1, clientAttr);
  }

  // Exact compares every attribute; Visible ignores the foreground of blank cells,
  // which no terminal shows (the picture reprinted after a program ends may drop it).
  enum class Compare { Exact, Visible };

  // Empty when the screen read through cellAt shows this screen, else the first
  // differing cells. cellAt(column, row) gives the code page 437 code and attribute.
  std::string mismatches(const std::function<std::pair<int, uint8_t>(int, int)>& cellAt,
                         Compare compare = Compare::Exact) const {
    std::string out;
    int count = 0;
    for (int row = 0; row < 25; ++row)
      for (int column = 0; column < 80; ++column) {
        const Cell& want = cells_[row * 80 + column];
        const auto [ch, attr] = cellAt(column, row);
        const uint8_t mask = compare == Compare::Visible && want.ch == 0x20 ? 0xF0 : 0xFF;
        if (ch == want.ch && (attr & mask) == (want.attr & mask)) continue;
        if (count++ < 8) {
          char line[96];
          std::snprintf(line, sizeof line, "(%d,%d) shows %02X/%02X, expected %02X/%02X; ", column, row, ch & 0xFF,
                        attr, want.ch, want.attr);
          out += line;
        }
      }
    if (count > 8) out += std::to_string(count) + " cells differ";
    return out;
  }
  std::string mismatches(const VtermTerminal& term, Compare compare = Compare::Exact) const {
    return mismatches(
        [&](int column, int row) {
          return std::pair<int, uint8_t>(term.cell(column, row).cp437, term.attrAt(column, row));
        },
        compare);
  }

 private:
  struct Cell {
    int ch = 0x20;
    uint8_t attr = 0x07;
  };
  std::vector<Cell> cells_;
};

// Waits until the terminal shows the screen; false, with the differences, if it does not.
inline bool waitForScreen(VtermTerminal& term, const ExpectedScreen& expected, std::string& differences) {
  const bool shown = term.waitFor([&] { return expected.mismatches(term).empty(); });
  differences = expected.mismatches(term);
  return shown && term.waitSettled() && (differences = expected.mismatches(term)).empty();
}

}  // namespace test
