/*
 * Plays textwin through its phases in an emulated terminal and checks characters and colours on
 * the screen: a movable shadowed window, a scanner, a menu and the end line. A later phase is
 * reached only by playing the earlier ones, which the start helpers do. The program draws in its
 * own process, so after a key the tests wait for the expected picture before they read single
 * cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/terminal/vterm_terminal.h"

// textwin in a pseudo-terminal: keys as a terminal encodes them, the screen read
// back cell by cell.
namespace {

using test::VtermTerminal;

constexpr int kPattern = 0xB0;

// Waits for the output to settle as well, since the text alone can appear while the rest of the
// picture is still being drawn.
bool startTextwin(VtermTerminal& term, const std::string& terminalType = "xterm-256color") {
  VtermTerminal::Options options;
  options.term = terminalType;
  return term.start(test::programPath("textwin"), {}, options) && term.waitForText("I am a window. Use") &&
         term.waitSettled();
}

void shift(VtermTerminal& term, VTermKey key, int times = 1) { term.repeatKey(key, times, VTERM_MOD_SHIFT); }

// (x, y) is the window's top left cell. Two of its rows stand for the whole: for (30, 7) they are
// screen rows 8 and 11.
bool windowAt(const VtermTerminal& term, int x, int y) {
  return term.rowText(y + 1, x, 21) == " I am a window. Use  " && term.rowText(y + 4, x, 21) == " key to quit ...     ";
}

bool waitForWindowAt(VtermTerminal& term, int x, int y) {
  return term.waitFor([&] { return windowAt(term, x, y); });
}

// Cells of the pattern in white on black over a block of the screen.
int patternCells(const VtermTerminal& term, int x, int y, int w, int h) {
  int count = 0;
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      // The attribute has to match too: the shadow keeps the pattern's character but turns 0x0F
      // into 0x08, so a shadowed cell does not count.
      if (term.cell(column, row).cp437 == kPattern && term.attrAt(column, row) == 0x0F) ++count;
    }
  }
  return count;
}

TEST(TextwinE2e, OpensAShadowedWindowOverThePattern) {
  VtermTerminal term;
  ASSERT_TRUE(startTextwin(term)) << term.describe();
  EXPECT_TRUE(windowAt(term, 30, 7)) << term.describe();
  EXPECT_EQ(term.rowText(9, 30, 21), " shift arrow keys to ");
  EXPECT_EQ(term.attrRun(29, 7, 3), "0F 70 70");
  // The window is 21 x 6, so column 50 is its last; the shadow takes columns 51 and 52, and the
  // pattern resumes at 53.
  EXPECT_EQ(term.attrRun(50, 8, 4), "70 08 08 0F");
  // Row 13 holds only shadow, which starts one column in from the window's left edge.
  EXPECT_EQ(term.attrRun(30, 13, 3), "0F 08 08");
  EXPECT_EQ(term.cell(51, 8).cp437, kPattern) << "the shadow darkens the pattern";
  EXPECT_EQ(patternCells(term, 0, 0, 80, 7), 80 * 7);
  EXPECT_EQ(patternCells(term, 0, 14, 80, 11), 80 * 11);
}

class TextwinUnder : public testing::TestWithParam<const char*> {};

TEST_P(TextwinUnder, ShiftedArrowsMoveTheWindowUpToTheScreenEdges) {
  VtermTerminal term;
  ASSERT_TRUE(startTextwin(term, GetParam())) << term.describe();

  shift(term, VTERM_KEY_LEFT, 3);
  ASSERT_TRUE(waitForWindowAt(term, 27, 7)) << term.describe();
  // Going from x = 30 to 27 frees column 50 and the shadow's columns 51 and 52, over six window
  // rows and one shadow row.
  EXPECT_EQ(patternCells(term, 50, 7, 3, 7), 3 * 7) << "the uncovered cells show the pattern again";

  term.pressKey(VTERM_KEY_UP);
  term.pressKey(VTERM_KEY_RIGHT);
  // No change is expected, so there is no new picture to wait for; settling gives a wrong move
  // time to show.
  ASSERT_TRUE(term.waitSettled());
  EXPECT_TRUE(windowAt(term, 27, 7)) << "plain arrows do not move it\n" << term.describe();

  shift(term, VTERM_KEY_UP, 10);
  ASSERT_TRUE(waitForWindowAt(term, 27, 0)) << term.describe();
  shift(term, VTERM_KEY_RIGHT, 40);
  // The shadow must fit as well: 57 + 21 + 2 = 80 columns here, and 18 + 6 + 1 = 25 rows below.
  // More keys are sent than the way needs, so the edge has to stop the window.
  ASSERT_TRUE(waitForWindowAt(term, 57, 0)) << term.describe();
  EXPECT_EQ(term.attrRun(77, 1, 3), "70 08 08");
  shift(term, VTERM_KEY_DOWN, 30);
  ASSERT_TRUE(waitForWindowAt(term, 57, 18)) << term.describe();
  EXPECT_EQ(term.attrRun(58, 24, 3), "08 08 08");
  EXPECT_EQ(patternCells(term, 0, 0, 57, 25), 57 * 25);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TextwinUnder, testing::Values("xterm-256color", "tmux-256color"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names cannot hold a hyphen; the first four letters, xter and
                           // tmux, avoid it and still differ.
                           return std::string(info.param).substr(0, 4);
                         });

// The column of the scanner's marker on screen row 11, or -1.
int markerColumn(const VtermTerminal& term) {
  // The search keeps to the window's columns, 30 to 50, because the background around it is made
  // of the same character.
  for (int column = 30; column < 51; ++column) {
    if (term.cell(column, 11).cp437 == kPattern) return column;
  }
  return -1;
}

TEST(TextwinE2e, EnterBringsTheWindowHomeAndTheScannerRuns) {
  VtermTerminal term;
  ASSERT_TRUE(startTextwin(term)) << term.describe();
  shift(term, VTERM_KEY_LEFT, 40);
  shift(term, VTERM_KEY_DOWN, 20);
  ASSERT_TRUE(waitForWindowAt(term, 0, 18)) << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitFor([&] { return term.rowText(8, 30, 21) == "  Now, below is a    "; })) << term.describe();
  EXPECT_EQ(term.rowText(10, 30, 21), "  Enter to stop it   ");
  EXPECT_EQ(patternCells(term, 0, 18, 23, 7), 23 * 7) << term.describe();

  const int first = markerColumn(term);
  ASSERT_GE(first, 31) << term.describe();
  EXPECT_LE(first, 49);
  EXPECT_TRUE(term.waitFor([&] {
    const int now = markerColumn(term);
    // A missing marker gives -1, which also differs from first; the lower bound keeps that from
    // passing as a move.
    return now >= 31 && now != first;
  })) << "the marker moves\n"
      << term.describe();

  term.typeChar(U'q');
  ASSERT_TRUE(term.waitForText("Do Something")) << term.describe();
  EXPECT_EQ(term.rowText(8, 31, 12), "Do Something");
  EXPECT_EQ(term.rowText(11, 31, 12), "Go to Miami ");
}

// Items count from 1 and lie on rows 8 to 11. Both ends of the bar are checked and the other items
// must be unlit, so a half-drawn change does not pass.
bool waitForHighlight(VtermTerminal& term, int item) {
  return term.waitFor([&] {
    for (int i = 1; i <= 4; ++i) {
      const uint8_t expected = i == item ? 0x07 : 0x70;
      if (term.attrAt(31, 7 + i) != expected || term.attrAt(49, 7 + i) != expected) return false;
    }
    return true;
  });
}

// Through the window phase and the scanner, into the menu.
bool startInTheMenu(VtermTerminal& term) {
  if (!startTextwin(term)) return false;
  term.pressKey(VTERM_KEY_ENTER);
  if (!term.waitForText("Now, below is a")) return false;
  term.typeChar(U' ');
  return term.waitForText("Use arrow keys to move") && waitForHighlight(term, 1);
}

// The row where text starts in column, or -1.
int rowStarting(const VtermTerminal& term, int column, const std::string& text) {
  for (int row = 0; row < term.rows(); ++row) {
    // The byte length serves as the number of columns, so text has to be ASCII.
    if (term.rowText(row, column, static_cast<int>(text.size())) == text) return row;
  }
  return -1;
}

TEST(TextwinE2e, TheMenuHighlightWrapsAndEscGivesUp) {
  VtermTerminal term;
  ASSERT_TRUE(startInTheMenu(term)) << term.describe();
  EXPECT_EQ(term.rowText(15, 30, 22), "Use arrow keys to move");
  EXPECT_EQ(term.attrAt(30, 15), 0x7F);

  term.pressKey(VTERM_KEY_UP);
  EXPECT_TRUE(waitForHighlight(term, 4)) << term.describe();
  term.pressKey(VTERM_KEY_DOWN);
  EXPECT_TRUE(waitForHighlight(term, 1)) << term.describe();
  term.repeatKey(VTERM_KEY_DOWN, 2);
  EXPECT_TRUE(waitForHighlight(term, 3)) << term.describe();

  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitForText("Can't make up your mind, huh?")) << term.describe();
  EXPECT_EQ(term.rowText(15, 30, 29), "Can't make up your mind, huh?");
  EXPECT_EQ(term.rowText(16, 30, 43), "But press RETURN and watch the menu scroll!");
  EXPECT_EQ(patternCells(term, 30, 17, 22, 2), 22 * 2) << "the help lines are wiped";

  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_TRUE(term.modes().echo);
  EXPECT_TRUE(term.modes().canonical);
  // The last picture stays: the menu scrolled up by one row, under the end line.
  const int end = rowStarting(term, 31, "*** The End ***");
  // The rows above the end line are read next, so a line that was not found (-1) must stop the
  // test here.
  ASSERT_GE(end, 3) << term.describe();
  EXPECT_EQ(term.rowText(end - 3, 31, 12), "Be Lazy     ");
  EXPECT_EQ(term.rowText(end - 2, 31, 12), "Just Say No ");
  EXPECT_EQ(term.rowText(end - 1, 31, 12), "Go to Miami ");
  EXPECT_EQ(term.rowText(end - 4, 30, 21), std::string(21, ' '));
}

TEST(TextwinE2e, EnterNamesTheChosenItem) {
  VtermTerminal term;
  ASSERT_TRUE(startInTheMenu(term)) << term.describe();
  term.repeatKey(VTERM_KEY_DOWN, 2);
  ASSERT_TRUE(waitForHighlight(term, 3)) << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitForText("Sorry, we won't let you ")) << term.describe();
  EXPECT_EQ(term.rowText(15, 30, 36), "Sorry, we won't let you Just Say No ");
  EXPECT_EQ(term.attrRun(30, 15, 2), "7F 7F");
}

}  // namespace
