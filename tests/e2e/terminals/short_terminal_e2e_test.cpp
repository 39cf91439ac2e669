#include <gtest/gtest.h>

#include <string>

#include "tests/support/programs/panel_screen.h"
#include "tests/support/terminal/vterm_terminal.h"

// A terminal of 80 x 24, as xterm and VTE terminals open, that does not grow when asked
// (libvterm, like a stock xterm, ignores the request): the programs show 24 of their 25
// rows, follow what matters, and map the mouse through the view.
namespace {

using test::VtermTerminal;

bool showsHint(const VtermTerminal& term) { return term.rowText(23).starts_with("24 of 25 rows shown"); }

// movewin: one window, frame (5,5) 32 x 12, selected at the start.
TEST(ShortTerminal, MovewinIsUsableThroughTheViewAndClicksMapThroughIt) {
  VtermTerminal::Options options;
  options.rows = 24;
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("movewin"), {}, options)) << term.describe();
  ASSERT_TRUE(term.waitFor([&] { return test::frameAt(term, 5, 5, 32, 12, true) && showsHint(term); }) &&
              term.waitSettled())
      << term.describe();
  EXPECT_EQ(term.cell(40, 22).cp437, 0xB0) << "the desktop down to row 22";

  // The pointer at the last row turns the view down by one, at the first row back up.
  term.mouseMove(60, 23);
  ASSERT_TRUE(test::waitForFrameAt(term, 5, 4, 32, 12, true)) << term.describe();
  term.mouseMove(60, 0);
  ASSERT_TRUE(test::waitForFrameAt(term, 5, 5, 32, 12, true)) << term.describe();

  // Moved to the bottom by keys, the window reaches row 24: the view follows it down.
  for (int i = 0; i < 20; ++i) term.pressKey(VTERM_KEY_DOWN, VTERM_MOD_SHIFT);
  ASSERT_TRUE(test::waitForFrameAt(term, 5, 12, 32, 12, true)) << term.describe();
  EXPECT_FALSE(showsHint(term)) << "the first key ended the hint";
  // Its close box, at row 13 of the screen, is where the terminal shows it.
  term.click(7, 12);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

}  // namespace
