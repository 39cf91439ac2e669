#pragma once
#include <array>
#include <cstdint>

#include "platform/pc_memory.h"
#include "platform/text_screen.h"

namespace pc {

// On a terminal one row short of the PC screen (24 rows, 80 columns or more) the 25 rows
// are seen through a view of 24 that follows what matters: the pointer pushing at the
// view's first or last row, the mouse or text cursor moved to the screen's first or last
// row, and else a change of the screen that reaches one of them and not the other (a
// menu opening from the top, a prompt on the bottom row). Elsewhere the view is the
// screen from row 0, and follows nothing.
class ScreenView {
 public:
  static constexpr int kRows = kTextRows - 1;

  // The terminal's size; 0 means unknown, taken as the PC screen's.
  void resize(int columns, int rows);
  bool active() const { return active_; }
  // The PC row the terminal's first row shows: 0 or 1.
  int top() const { return top_; }

  // The PC row a pointer report on this terminal row points at, as the user sees it
  // now. A report on the view's first or last row turns the view that way after it.
  int pointerRow(int terminalRow);
  // A screen about to be shown: the view follows what moved or changed since the last.
  void follow(const TextScreen& screen);

 private:
  using Row = std::array<uint8_t, kTextColumns * 2>;

  static Row rowOf(const TextScreen& screen, int row);

  bool active_ = false;
  int top_ = 0;
  bool seen_ = false;  // a screen was followed: the rows and cursors below are its
  Row firstRow_{};
  Row lastRow_{};
  int mouseRow_ = -1;
  int mouseColumn_ = -1;
  int cursorRow_ = -1;
  int cursorColumn_ = -1;
};

}  // namespace pc
