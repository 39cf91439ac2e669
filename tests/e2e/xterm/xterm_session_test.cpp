#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e/xterm/real_xterm.h"
#include "tests/support/terminal/vterm_terminal.h"

// Toolkit programs in a real xterm under Xvfb: a drag whose press is the first the
// program hears of the pointer (it sat still over the title bar when the program
// started), and a terminal of xterm's own 80 x 24, which a stock xterm does not let a
// program grow.
namespace {

using test::RealXterm;
using Rows = RealXterm::Rows;

// The character at a cell, as UTF-8; "" off the text.
std::string cellText(const Rows& rows, int column, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return "";
  const std::string& line = rows[static_cast<size_t>(row)];
  for (size_t i = 0; i < line.size(); --column) {
    size_t length = 1;
    while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    if (column == 0) return line.substr(i, length);
    i += length;
  }
  return "";
}

// The frame of a selected panel with a close box, its corners doubled.
bool selectedFrameAt(const Rows& rows, int x, int y, int w, int h) {
  const int right = x + w - 1, bottom = y + h - 1;
  return cellText(rows, x, y) == "╔" && cellText(rows, right, y) == "╗" && cellText(rows, x, bottom) == "╚" &&
         cellText(rows, right, bottom) == "╝" && cellText(rows, x + 2, y) == "◘";
}

bool contains(const Rows& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

class XtermSession : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = RealXterm::missingTools(); !missing.empty()) GTEST_SKIP() << missing;
  }

  // Starts program on the first Return, the pointer resting over (column, row) before
  // it: the program gets no motion report before the press.
  void startWithPointerAt(const char* program, int column, int row, const std::function<bool(const Rows&)>& shown) {
    ASSERT_TRUE(xterm_.start(std::string("read line; exec ") + test::programPath(program), {"-geometry", "80x25"}))
        << xterm_.error();
    xterm_.pointAt(column, row);
    ASSERT_TRUE(xterm_.pressUntil("Return", [&] { return shown(xterm_.screen()); })) << program << " never showed";
  }

  // Presses where the pointer rests, drags it to (column, row) and releases it there.
  void dragTo(int column, int row) {
    xterm_.xdotool("mousedown 1");
    xterm_.pointAt(column, row);
    xterm_.xdotool("mouseup 1");
  }

  RealXterm xterm_;
};

TEST_F(XtermSession, MovewinsWindowFollowsADragThatStartsWithThePress) {
  startWithPointerAt("movewin", 15, 5, [](const Rows& rows) { return selectedFrameAt(rows, 5, 5, 32, 12); });
  dragTo(25, 8);
  EXPECT_TRUE(xterm_.waitForScreen([](const Rows& rows) { return selectedFrameAt(rows, 15, 8, 32, 12); }))
      << xterm_.describe();
}

TEST_F(XtermSession, WindowsMovesAWindowByADragThatStartsWithThePress) {
  startWithPointerAt("windows", 60, 5, [](const Rows& rows) { return contains(rows, "Window 3"); });
  dragTo(55, 8);
  EXPECT_TRUE(xterm_.waitForScreen([](const Rows& rows) { return selectedFrameAt(rows, 45, 8, 22, 12); }))
      << xterm_.describe();
}

TEST_F(XtermSession, TheMenuBarChoosesByADragThatStartsWithThePress) {
  startWithPointerAt("menubar", 8, 0, [](const Rows& rows) { return contains(rows, "File   Edit   View"); });
  xterm_.xdotool("mousedown 1");
  ASSERT_TRUE(xterm_.waitForScreen([](const Rows& rows) { return contains(rows, "│Copy"); })) << xterm_.describe();
  xterm_.pointAt(20, 3);
  xterm_.xdotool("mouseup 1");
  EXPECT_TRUE(xterm_.waitForScreen([](const Rows& rows) { return contains(rows, "Copy Action"); }))
      << xterm_.describe();
}

// At xterm's default size the program asks to grow, is refused, and shows 24 rows with
// the hint until the first key; the pointer on the last row turns the view down.
TEST_F(XtermSession, AtXtermsDefaultSizeAProgramShowsTwentyFourRowsAndFollowsThePointer) {
  ASSERT_TRUE(xterm_.start(test::programPath("movewin"))) << xterm_.error();
  ASSERT_TRUE(xterm_.waitForScreen([](const Rows& rows) {
    return rows.size() > 23 && rows[23].starts_with("24 of 25 rows shown") && selectedFrameAt(rows, 5, 5, 32, 12);
  })) << xterm_.describe();
  xterm_.pointAt(60, 23);
  EXPECT_TRUE(xterm_.waitForScreen([](const Rows& rows) { return selectedFrameAt(rows, 5, 4, 32, 12); }))
      << xterm_.describe();
  ASSERT_TRUE(xterm_.pressUntil("shift+Left", [&] { return !contains(xterm_.screen(), "24 of 25 rows shown"); }))
      << xterm_.describe();
}

}  // namespace
