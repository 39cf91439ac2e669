/*
 * Drives windows in an emulated terminal and checks where its three overlapping windows lie, which
 * one is highlighted and what shows through around them. Each test starts the program afresh, so
 * its coordinates follow from the opening layout plus the moves it has made. Input is followed by
 * a wait for the resulting frame or text, and single cells are read after that. In the drags,
 * press, held move and release are separate steps, so the state in between can be checked.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/programs/panel_screen.h"
#include "tests/support/terminal/vterm_terminal.h"

// windows in a pseudo-terminal, driven by keys and the mouse as a terminal sends them.
// Window 1: frame (2,2) 52 x 17, holding Window 2 at (5,6) 22 x 10; Window 3: frame
// (50,5) 22 x 12, over Window 1's right edge and selected at the start.
namespace {

using test::VtermTerminal;

constexpr int kShade = 0xB0;

bool startWindows(VtermTerminal& term, const std::string& terminalType = "xterm-256color", bool hoverReports = true) {
  VtermTerminal::Options options;
  options.term = terminalType;
  options.hoverReports = hoverReports;
  return term.start(test::programPath("windows"), {}, options) && term.waitForText("Window 3") && term.waitSettled();
}

void shift(VtermTerminal& term, VTermKey k, int times = 1) { term.pressKeyAndSettle(k, VTERM_MOD_SHIFT, times); }

// Both character and attribute must match: the shade under a shadow keeps its character but has
// 0x08, so it does not count as open desktop.
bool shaded(const VtermTerminal& term, int x, int y) {
  return term.cell(x, y).cp437 == kShade && term.attrAt(x, y) == 0x30;
}

TEST(WindowsE2e, ShowsThreeFramedWindowsOverTheShadedDesktop) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  EXPECT_TRUE(test::frameAt(term, 2, 2, 52, 17, false)) << term.describe();
  EXPECT_TRUE(test::frameAt(term, 5, 6, 22, 10, false));
  EXPECT_TRUE(test::frameAt(term, 50, 5, 22, 12, true)) << "the last inserted window starts selected";
  EXPECT_EQ(test::textAt(term, "Window 1"), std::pair(3, 3));
  EXPECT_EQ(test::textAt(term, "Window 2"), std::pair(6, 7));
  EXPECT_EQ(test::textAt(term, "Window 3"), std::pair(51, 6));
  EXPECT_EQ(term.attrRun(2, 3, 3), "4C 40 40");   // red
  EXPECT_EQ(term.attrRun(5, 7, 3), "17 1E 1E");   // blue
  EXPECT_EQ(term.attrRun(50, 6, 3), "70 70 70");  // grey
  EXPECT_TRUE(shaded(term, 79, 0));               // (0, 0) holds the mouse cursor
  EXPECT_TRUE(shaded(term, 79, 24));
  // Window 3's shadow darkens the shade beside and below it; Window 2's stays in Window 1.
  EXPECT_EQ(term.cell(72, 10).cp437, kShade);
  // Window 3 ends at column 50 + 22 - 1 = 71; its shadow takes 72 and 73, and the plain desktop
  // resumes at 74.
  EXPECT_EQ(term.attrRun(71, 10, 4), "70 08 08 30");
  // Row 17 is just below Window 3. Its shadow starts one column in, so column 50 still shows
  // Window 1's red.
  EXPECT_EQ(term.attrRun(50, 17, 3), "40 08 08");
  // Window 2 ends at column 26, and after two shadow columns Window 1's red follows at 29.
  EXPECT_EQ(term.attrRun(26, 10, 4), "17 08 08 40");
}

TEST(WindowsE2e, Window2MovesWithWindow1AndCannotLeaveIt) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ESCAPE);  // closes Window 3, the target
  term.pressKeyAndSettle(VTERM_KEY_TAB);     // no target: the desktop's bottom window
  ASSERT_TRUE(test::waitForFrameAt(term, 2, 2, 52, 17, true)) << term.describe();
  shift(term, VTERM_KEY_RIGHT, 3);
  shift(term, VTERM_KEY_DOWN);
  // The title sits one cell inside the frame, so the frame moved from (2, 2) to (5, 3) puts it at
  // (6, 4).
  EXPECT_TRUE(test::waitForTextAt(term, "Window 1", 6, 4)) << term.describe();
  EXPECT_EQ(test::textAt(term, "Window 2"), std::pair(9, 8));
  EXPECT_TRUE(shaded(term, 2, 2)) << "the old place shows the desktop again";

  term.pressKeyAndSettle(VTERM_KEY_TAB);  // Window 1's child
  ASSERT_TRUE(test::waitForFrameAt(term, 8, 7, 22, 10, true)) << term.describe();
  shift(term, VTERM_KEY_LEFT, 10);
  shift(term, VTERM_KEY_UP, 10);
  // Ten steps each way are more than there is room for: the frame stops at the client's first
  // cell, (6, 4).
  EXPECT_TRUE(test::waitForTextAt(term, "Window 2", 7, 5)) << term.describe();
  shift(term, VTERM_KEY_RIGHT, 60);
  shift(term, VTERM_KEY_DOWN, 30);
  // Window 1's client spans columns 6 to 55 and rows 4 to 18.
  EXPECT_TRUE(test::waitForFrameAt(term, 34, 9, 22, 10, true)) << term.describe();
  // The parent must not be pushed along by a child that runs into its edge.
  EXPECT_TRUE(test::frameAt(term, 5, 3, 52, 17, false));
}

TEST(WindowsE2e, ClosingWindow1TakesWindow2AlongAndTheProgramEndsWithTheLastWindow) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_TAB);  // from Window 3 the Tab order passes the desktop first
  term.pressKeyAndSettle(VTERM_KEY_TAB);
  ASSERT_TRUE(test::waitForFrameAt(term, 2, 2, 52, 17, true)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitFor([&] { return test::textAt(term, "Window 1").first < 0; })) << term.describe();
  EXPECT_EQ(test::textAt(term, "Window 2").first, -1);
  EXPECT_TRUE(shaded(term, 10, 10));
  EXPECT_TRUE(shaded(term, 2, 2));
  // Closing the target does not select another window, so Window 3 needs a Tab before Esc can
  // close it.
  EXPECT_TRUE(test::frameAt(term, 50, 5, 22, 12, false)) << term.describe();
  EXPECT_TRUE(term.running());

  term.pressKeyAndSettle(VTERM_KEY_TAB);
  ASSERT_TRUE(test::waitForFrameAt(term, 50, 5, 22, 12, true)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

TEST(WindowsE2e, AltXEnds) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  term.typeChar('x', VTERM_MOD_ALT);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_TRUE(term.modes().echo);
  EXPECT_EQ(term.mouseMode(), 0);
}

TEST(WindowsE2e, AClickSelectsAndRaisesACoveredWindow) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  // Column 40 is right of Window 2, which ends at 26, and left of Window 3, which starts at 50, so
  // the click hits Window 1 itself.
  term.click(40, 12);
  ASSERT_TRUE(test::waitForFrameAt(term, 2, 2, 52, 17, true)) << term.describe();
  EXPECT_EQ(term.cell(53, 8).cp437, 0xBA) << "Window 1's right edge now lies over Window 3";
  // The raised Window 1 now casts its shadow on Window 3, whose own grey resumes at column 56.
  EXPECT_EQ(term.attrRun(54, 8, 3), "08 08 70");
  EXPECT_EQ(term.cell(71, 5).cp437, 0xBF) << "Window 3 lost its highlight";
  term.click(60, 10);
  EXPECT_TRUE(test::waitForFrameAt(term, 50, 5, 22, 12, true)) << term.describe();
  EXPECT_EQ(term.cell(53, 8).cp437, 0x20);
}

struct MouseTerminal {
  const char* term;
  bool hoverReports;  // false: the press comes with no motion report before it
};

// GoogleTest uses this to print the parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const MouseTerminal& t, std::ostream* out) {
  *out << t.term << (t.hoverReports ? "" : " without hover reports");
}

class WindowsMouseUnder : public testing::TestWithParam<MouseTerminal> {};

TEST_P(WindowsMouseUnder, ADragByTheFrameMovesAnOutlineAndTheWindowOnRelease) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term, GetParam().term, GetParam().hoverReports)) << term.describe();
  // Row 5 is Window 3's top edge. The drag goes from (60, 5) to (55, 8), so the frame's corner
  // must go from (50, 5) to (45, 8).
  test::pressAt(term, 60, 5);
  test::moveHeld(term, 55, 8);
  // The outline: box set 3 in the window's frame size, over whatever lies beneath.
  ASSERT_TRUE(term.waitFor([&] { return test::countInRow(term, 8, '-') == 20; })) << term.describe();
  EXPECT_EQ(term.cell(45, 8).cp437, 0xDA);
  EXPECT_EQ(term.cell(45, 12).cp437, '|');
  EXPECT_EQ(term.cell(50, 12).cp437, 0xBA) << "the outline leaves the inside visible";
  EXPECT_EQ(test::textAt(term, "Window 3"), std::pair(51, 6)) << "the window waits for the release";
  test::release(term);
  EXPECT_TRUE(test::waitForTextAt(term, "Window 3", 46, 9)) << term.describe();
  EXPECT_TRUE(test::frameAt(term, 45, 8, 22, 12, true));
  EXPECT_EQ(test::countInRow(term, 8, '-') + test::countInRow(term, 19, '-'), 0) << term.describe();
}

// No name function is given, so the tests are numbered; names made from the terminal type alone
// would clash, as one type occurs twice.
INSTANTIATE_TEST_SUITE_P(Terminals, WindowsMouseUnder,
                         testing::Values(MouseTerminal{"xterm-256color", true}, MouseTerminal{"tmux-256color", true},
                                         MouseTerminal{"xterm-256color", false}));

TEST(WindowsE2e, ADragFromTheCornerResizesAndClearsTheClient) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  // This is the bottom right corner, 50 + 22 - 1 and 5 + 12 - 1. Moving it by four each way makes
  // the 22 x 12 window 26 x 16.
  test::pressAt(term, 71, 16);
  test::moveHeld(term, 75, 20);
  ASSERT_TRUE(term.waitFor([&] { return term.cell(75, 20).cp437 == 0xD9; })) << term.describe();
  EXPECT_EQ(test::countInRow(term, 20, '-'), 24) << "the outline's bottom edge";
  EXPECT_EQ(test::textAt(term, "Window 3"), std::pair(51, 6)) << "the window waits for the release";
  test::release(term);
  EXPECT_TRUE(test::waitForFrameAt(term, 50, 5, 26, 16, false)) << term.describe();
  EXPECT_EQ(test::textAt(term, "Window 3").first, -1) << "the resize clears the client";
  EXPECT_EQ(term.rowText(6, 51, 24), std::string(24, ' '));
}

TEST(WindowsE2e, AClickOnTheCloseBoxClosesTheWindow) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  term.click(52, 5);
  ASSERT_TRUE(term.waitFor([&] { return test::textAt(term, "Window 3").first < 0; })) << term.describe();
  // Only desktop lay beneath this cell, as Window 1 ends at column 53.
  EXPECT_TRUE(shaded(term, 60, 10));
  EXPECT_TRUE(term.running());
}

TEST(WindowsE2e, DraggingOntoAnotherWindowMakesItTheTarget) {
  VtermTerminal term;
  ASSERT_TRUE(startWindows(term)) << term.describe();
  test::pressAt(term, 60, 10);
  // The button is still held here, and (40, 10) lies in Window 1: the target has to change before
  // the release.
  test::moveHeld(term, 40, 10);
  EXPECT_TRUE(test::waitForFrameAt(term, 2, 2, 52, 17, true)) << term.describe();
  EXPECT_EQ(term.cell(53, 8).cp437, 0xBA) << "and raises it";
  test::release(term);
  EXPECT_TRUE(test::frameAt(term, 2, 2, 52, 17, true));
  EXPECT_EQ(term.cell(71, 5).cp437, 0xBF) << "Window 3 stays where it was, unselected";
  // Window 1 covers columns up to 53 and so hides "Win"; the rest starts at 54, readable since a
  // shadow keeps the characters.
  EXPECT_EQ(test::textAt(term, "dow 3"), std::pair(54, 6));
}

}  // namespace
