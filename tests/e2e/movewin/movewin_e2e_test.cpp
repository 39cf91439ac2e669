/*
 * Drives movewin through a pseudo-terminal and checks where its one window stands after shifted
 * arrows, frame drags and corner drags, and when Esc ends the program. Every test begins with
 * startMovewin, which returns once the selected window is drawn and output is quiet. Positions and
 * sizes are those of the outer frame, and the last argument of the frame checks tells whether it
 * must look selected.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/programs/panel_screen.h"
#include "tests/support/terminal/vterm_terminal.h"

// movewin in a pseudo-terminal: one window, frame (5,5) 32 x 12, selected at the start.
namespace {

using test::VtermTerminal;

// The frame covers columns 5 to 36 and rows 5 to 16; the drag tests take their grip points from
// these numbers.
bool startMovewin(VtermTerminal& term, bool mouseDriver = true, bool hoverReports = true) {
  VtermTerminal::Options options;
  if (!mouseDriver) options.env.push_back({"VPC_MOUSE", "off"});
  options.hoverReports = hoverReports;
  return term.start(test::programPath("movewin"), {}, options) &&
         term.waitFor([&] { return test::frameAt(term, 5, 5, 32, 12, true); }) && term.waitSettled();
}

// Each press moves the window one cell unless an edge stops it. The settle result is dropped, so
// callers must check the frame themselves.
void shift(VtermTerminal& term, VTermKey k, int times) {
  for (int i = 0; i < times; ++i) term.pressKey(k, VTERM_MOD_SHIFT);
  term.waitSettled();
}

TEST(MovewinE2e, ShowsTheSelectedWindowOverTheShadeAndEndsOnEsc) {
  VtermTerminal term;
  ASSERT_TRUE(startMovewin(term)) << term.describe();
  // Column 4 is shade, column 5 the frame and column 6 the client.
  EXPECT_EQ(term.attrRun(4, 6, 3), "0F 4C 40") << term.describe();
  EXPECT_EQ(term.cell(0, 0).cp437, 0xB0);
  // The right frame edge at column 36, two columns of shadow, then shade again.
  EXPECT_EQ(term.attrRun(36, 10, 4), "4C 08 08 0F");
  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

TEST(MovewinE2e, EscWithNothingSelectedDoesNothing) {
  VtermTerminal term;
  ASSERT_TRUE(startMovewin(term)) << term.describe();
  term.click(70, 20);  // the desktop: the window is no longer the target
  ASSERT_TRUE(test::waitForFrameAt(term, 5, 5, 32, 12, false)) << term.describe();
  term.pressKey(VTERM_KEY_ESCAPE);
  // No change is expected, so there is nothing to wait for but a quiet spell.
  term.waitSettled(300);
  EXPECT_TRUE(term.running());
  EXPECT_TRUE(test::frameAt(term, 5, 5, 32, 12, false)) << term.describe();
  term.pressKey(VTERM_KEY_TAB);
  ASSERT_TRUE(test::waitForFrameAt(term, 5, 5, 32, 12, true)) << term.describe();
  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

TEST(MovewinE2e, ShiftedArrowsStopAtTheEdgesOfTheScreen) {
  // Each step starts where the last one ended and presses more often than needed. The far limits
  // put the frame's last column at 48 + 31 = 79 and its last row at 13 + 11 = 24.
  struct Step {
    VTermKey key;
    int times;
    int x, y;
  } const steps[] = {
      {VTERM_KEY_LEFT, 8, 0, 5},
      {VTERM_KEY_UP, 8, 0, 0},
      {VTERM_KEY_RIGHT, 60, 48, 0},
      {VTERM_KEY_DOWN, 20, 48, 13},
  };
  VtermTerminal term;
  ASSERT_TRUE(startMovewin(term)) << term.describe();
  for (const Step& s : steps) {
    shift(term, s.key, s.times);
    EXPECT_TRUE(test::waitForFrameAt(term, s.x, s.y, 32, 12, true)) << s.x << "," << s.y << "\n" << term.describe();
  }
  EXPECT_EQ(term.cell(0, 0).cp437, 0xB0) << "nothing left behind";
  EXPECT_EQ(term.attrRun(47, 14, 2), "0F 4C");
}

// With hover reports off the press is the first the program hears of the pointer.
class MovewinDrag : public testing::TestWithParam<bool> {};

TEST_P(MovewinDrag, AMouseDragByTheFrameMovesTheWindowOnRelease) {
  VtermTerminal term;
  ASSERT_TRUE(startMovewin(term, true, GetParam())) << term.describe();
  test::pressAt(term, 15, 5);
  test::moveHeld(term, 25, 8);
  // While the button is held only an outline moves. The drag goes 10 right and 3 down, so its
  // corners are (15,8) and (15 + 31, 8 + 11) = (46,19).
  ASSERT_TRUE(term.waitFor([&] { return term.cell(15, 8).cp437 == 0xDA && term.cell(46, 19).cp437 == 0xD9; }))
      << term.describe();
  EXPECT_TRUE(test::frameAt(term, 5, 5, 32, 12, true)) << "the window waits for the release";
  test::release(term);
  EXPECT_TRUE(test::waitForFrameAt(term, 15, 8, 32, 12, true)) << term.describe();
  EXPECT_EQ(term.cell(5, 5).cp437, 0xB0);
}

INSTANTIATE_TEST_SUITE_P(HoverReports, MovewinDrag, testing::Bool());

TEST(MovewinE2e, AMouseDragFromTheCornerResizesTheWindow) {
  VtermTerminal term;
  ASSERT_TRUE(startMovewin(term)) << term.describe();
  // The bottom right corner of the frame. Dragging it by 10 and 4 makes 32 x 12 into 42 x 16 while
  // the top left corner stays.
  test::pressAt(term, 36, 16);
  test::moveHeld(term, 46, 20);
  test::release(term);
  EXPECT_TRUE(test::waitForFrameAt(term, 5, 5, 42, 16, false)) << term.describe();
  // The blank run crosses column 36, where the old right edge stood, so that edge must be gone.
  EXPECT_EQ(term.rowText(15, 6, 40), std::string(40, ' '));
  test::pressAt(term, 46, 20);
  // This point lies above and left of the window's own origin, so the size stops at its minimum: 8
  // x 3 plus the frame is 10 x 5.
  test::moveHeld(term, 0, 0);
  test::release(term);
  EXPECT_TRUE(test::waitForFrameAt(term, 5, 5, 10, 5, false)) << "the smallest client is 8 x 3\n" << term.describe();
}

TEST(MovewinE2e, WithoutAMouseDriverTheKeyboardStillWorks) {
  VtermTerminal term;
  ASSERT_TRUE(startMovewin(term, false)) << term.describe();
  // The click on the frame must have no effect: the two key presses alone account for the move
  // from column 5 to 7.
  term.click(15, 5);
  shift(term, VTERM_KEY_RIGHT, 2);
  EXPECT_TRUE(test::waitForFrameAt(term, 7, 5, 32, 12, true)) << term.describe();
  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

}  // namespace
