/*
 * Each test starts the program in a terminal of its own, sends keys or mouse events and compares
 * the screen with values worked out from the menu's place. The program draws in its own process,
 * so input is followed by a wait for a visible state or for the exit before the screen is judged.
 * Cell attributes tell which entry is lit, and the count of shaded desktop cells tells whether a
 * menu or box has left anything behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programs/menu_demo_screen.h"
#include "tests/support/terminal/vterm_terminal.h"

// filemenu in a pseudo-terminal: one framed File menu at (10, 5) on the shaded desktop.
namespace {

using test::attrs;
using test::MouseButton;
using test::VtermTerminal;

const std::vector<std::string> kFile = test::menuRows({"New", "Open", "Save", "Close", "Exit"}, false);

constexpr int kMenuX = 10;
constexpr int kMenuY = 5;
// The frame is 17 by 7 cells, the shadow 18 cells below it and 2 columns of 6 rows at its right:
// 119 + 18 + 12 = 149, which leaves 1851 of the 2000 cells shaded.
constexpr int kCovered = 17 * 7 + 18 + 2 * 6;  // the menu's frame and shadow

// Entry i (0 New ... 4 Exit) lit, every other one dark.
bool onlyLit(const VtermTerminal& term, int lit) {
  // The 15 cells between the side borders are compared for each row. With lit = -1 no row matches,
  // so all five must be dark.
  for (int i = 0; i < 5; ++i)
    if (term.attrRun(kMenuX + 1, kMenuY + 1 + i, 15) != attrs(i == lit ? "70" : "30", 15)) return false;
  return true;
}

bool waitForOnlyLit(VtermTerminal& term, int lit) {
  return term.waitFor([&] { return onlyLit(term, lit); });
}

TEST(FilemenuE2e, ShowsTheMenuFramedAndShadedWithoutACloseBox) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "filemenu", "Exit", false)) << term.describe();
  EXPECT_TRUE(test::menuShownAt(term, kMenuX, kMenuY, kFile)) << term.describe();
  EXPECT_TRUE(onlyLit(term, -1)) << "the menu is the target, none of its entries\n" << term.describe();
  EXPECT_EQ(term.attrRun(kMenuX, kMenuY, 17), attrs("31", 17));
  EXPECT_EQ(term.attrRun(kMenuX + 17, kMenuY + 1, 2), "08 08");
  EXPECT_EQ(term.attrRun(kMenuX + 1, kMenuY + 7, 18), attrs("08", 18));
  EXPECT_EQ(term.cell(kMenuX + 18, kMenuY + 3).cp437, 0xB1) << "the shadow darkens the shade";
  EXPECT_EQ(test::shadeCells(term, 0, 0, 80, 25), 80 * 25 - kCovered) << term.describe();
}

TEST(FilemenuE2e, EnterOnTheMenuGoesToExitAndASecondEnterEndsTheProgram) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "filemenu", "Exit", false, 26)) << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  // The first Enter only moves the light to Exit. Waiting for that keeps the second Enter from
  // being sent before the entry is the target.
  ASSERT_TRUE(waitForOnlyLit(term, 4)) << "Exit, the entry inserted last\n" << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_EQ(test::shadeCells(term, 0, 0, 80, 25), 80 * 25) << "the menu leaves the shade as it was\n"
                                                           << term.describe();
  EXPECT_TRUE(term.modes().echo);
}

TEST(FilemenuE2e, SaveLeavesTheMenuUnselectedBehindItsBox) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "filemenu", "Exit", false)) << term.describe();
  term.pressKey(VTERM_KEY_TAB);
  ASSERT_TRUE(waitForOnlyLit(term, 0)) << "Tab goes from the menu to its first entry\n" << term.describe();
  // Two steps down from entry 0 reach entry 2, Save.
  term.repeatKey(VTERM_KEY_DOWN, 2);
  ASSERT_TRUE(waitForOnlyLit(term, 2)) << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitFor([&] { return test::actionBoxShows(term, "Save"); })) << term.describe();
  EXPECT_TRUE(test::menuShownAt(term, kMenuX, kMenuY, kFile)) << term.describe();
  EXPECT_TRUE(onlyLit(term, -1)) << term.describe();
  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitFor([&] { return !term.contains("Save Action"); })) << term.describe();
  // The shade is counted once, without a wait of its own, so the screen must have come to rest
  // after the box's text went.
  ASSERT_TRUE(term.waitSettled());
  EXPECT_EQ(test::shadeCells(term, 0, 0, 80, 25), 80 * 25 - kCovered) << term.describe();
  EXPECT_TRUE(term.running());
}

TEST(FilemenuE2e, PressingAndReleasingOnAnEntryChoosesIt) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "filemenu", "Exit")) << term.describe();
  // Column 20 lies inside the entry columns 11 to 25, and row 7 is the second entry, Open.
  term.mouseMove(20, kMenuY + 2);
  term.mouseButton(MouseButton::Left, true);
  // Nine cells from column 11 end at column 19, just short of the pointer's column 20.
  ASSERT_TRUE(term.waitFor([&] { return term.attrRun(kMenuX + 1, kMenuY + 2, 9) == attrs("70", 9); }))
      << term.describe();
  term.mouseButton(MouseButton::Left, false);
  ASSERT_TRUE(term.waitFor([&] { return test::actionBoxShows(term, "Open"); })) << term.describe();
}

}  // namespace
