#include "platform/terminal/screen_view.h"

#include <algorithm>

namespace pc {
namespace {

constexpr int kLastRow = kTextRows - 1;

// The top that shows row, when row is the screen's first or last; else -1.
int topShowing(int row) {
  if (row == 0) return 0;
  if (row == kLastRow) return 1;
  return -1;
}

}  // namespace

void ScreenView::resize(int columns, int rows) {
  active_ = rows == kRows && (columns == 0 || columns >= kTextColumns);
  if (!active_) top_ = 0;
}

int ScreenView::pointerRow(int terminalRow) {
  const int row = terminalRow + top_;
  if (!active_) return row;
  if (terminalRow == 0) top_ = 0;
  if (terminalRow == kRows - 1) top_ = 1;
  return row;
}

ScreenView::Row ScreenView::rowOf(const TextScreen& screen, int row) {
  Row cells;
  std::copy_n(screen.cells + row * kTextColumns * 2, cells.size(), cells.begin());
  return cells;
}

// The weakest sign first, so that a stronger one overrides it: a change on one edge row
// only, then the text cursor moved there, then the mouse cursor.
void ScreenView::follow(const TextScreen& screen) {
  const Row first = rowOf(screen, 0);
  const Row last = rowOf(screen, kLastRow);
  if (active_ && seen_) {
    const auto turnTo = [this](int top) {
      if (top >= 0) top_ = top;
    };
    const bool firstChanged = first != firstRow_;
    if (firstChanged != (last != lastRow_)) turnTo(firstChanged ? 0 : 1);
    if (screen.cursorRow != cursorRow_ || screen.cursorColumn != cursorColumn_) turnTo(topShowing(screen.cursorRow));
    if (screen.mouseRow != mouseRow_ || screen.mouseColumn != mouseColumn_) turnTo(topShowing(screen.mouseRow));
  }
  seen_ = true;
  firstRow_ = first;
  lastRow_ = last;
  mouseRow_ = screen.mouseRow;
  mouseColumn_ = screen.mouseColumn;
  cursorRow_ = screen.cursorRow;
  cursorColumn_ = screen.cursorColumn;
}

}  // namespace pc
