#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_format.h"

// Reading panels off the terminal and handling them with the mouse, for the
// interactor window demos.
namespace test {

// The frame of a panel with a close box: corners single or double, "┤◘├" at the top left.
inline bool frameAt(const VtermTerminal& term, int x, int y, int w, int h, bool doubled) {
  const int right = x + w - 1, bottom = y + h - 1;
  const auto is = [&](int column, int row, int single, int dbl) {
    return term.cell(column, row).cp437 == (doubled ? dbl : single);
  };
  return is(x, y, 0xDA, 0xC9) && is(right, y, 0xBF, 0xBB) && is(x, bottom, 0xC0, 0xC8) &&
         is(right, bottom, 0xD9, 0xBC) && term.rowText(y, x + 1, 3) == "┤◘├";
}

inline bool waitForFrameAt(VtermTerminal& term, int x, int y, int w, int h, bool doubled) {
  return term.waitFor([&] { return frameAt(term, x, y, w, h, doubled); });
}

// Where text starts on the screen, or (-1, -1).
inline std::pair<int, int> textAt(const VtermTerminal& term, std::string_view text) {
  for (int row = 0; row < term.rows(); ++row) {
    const std::string line = term.rowText(row);
    const size_t at = line.find(text);
    if (at == std::string::npos) continue;
    return {static_cast<int>(codePoints(std::string_view(line).substr(0, at))), row};  // the row is UTF-8
  }
  return {-1, -1};
}

inline bool waitForTextAt(VtermTerminal& term, std::string_view text, int x, int y) {
  return term.waitFor([&] { return textAt(term, text) == std::pair{x, y}; });
}

// Cells of a row holding code page 437 code cp.
inline int countInRow(const VtermTerminal& term, int row, int cp) {
  int count = 0;
  for (int column = 0; column < term.columns(); ++column) count += term.cell(column, row).cp437 == cp;
  return count;
}

// Mouse steps, each waiting until the program has drawn what it does.
inline void pressAt(VtermTerminal& term, int x, int y) {
  term.mouseMove(x, y);
  term.mouseButton(MouseButton::Left, true);
  term.waitSettled();
}

inline void moveHeld(VtermTerminal& term, int x, int y) {
  term.mouseMove(x, y);
  term.waitSettled();
}

inline void release(VtermTerminal& term) {
  term.mouseButton(MouseButton::Left, false);
  term.waitSettled();
}

}  // namespace test
