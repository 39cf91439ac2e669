#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programs/menu_demo_screen.h"
#include "tests/support/terminal/vterm_terminal.h"

// menubar in a pseudo-terminal: the bar, its pull-downs and the action box as the
// terminal shows them, driven by keys and mouse reports as a terminal encodes them.
namespace {

using test::attrs;
using test::MouseButton;
using test::VtermTerminal;

using Rows = std::vector<std::string>;

const Rows kFile = test::menuRows({"New", "Open", "Save", "Close", "Exit"}, true);
const Rows kEdit = test::menuRows({"Cut", "Copy", "Paste"}, true);
const Rows kView = test::menuRows({"Ascii", "Hex"}, true);

const std::string kBarRow = "File   Edit   View" + std::string(62, ' ');

bool waitForPulldown(VtermTerminal& term, int column, const Rows& rows) {
  return term.waitFor([&] { return test::menuShownAt(term, column, 1, rows); });
}

// The cells a framed window of this frame size covers with its shadow below and right.
int coveredCells(int frameWidth, int frameHeight) {
  return frameWidth * frameHeight + (frameWidth + 1) + 2 * (frameHeight - 1);
}

constexpr int kRoomBelow = 26;  // terminal rows: the last picture stays whole

TEST(MenubarE2e, ShowsTheBarOverTheShadedClient) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "menubar", "File", false)) << term.describe();
  EXPECT_EQ(term.rowText(0), kBarRow);
  EXPECT_EQ(term.attrRun(0, 0, 80), attrs("30", 80)) << term.describe();
  EXPECT_EQ(test::shadeCells(term, 0, 1, 80, 24), 80 * 24) << term.describe();
}

TEST(MenubarE2e, EachPulldownOpensBelowItsEntryFramedWithCloseBoxAndShadow) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "menubar", "File", false)) << term.describe();
  term.repeatKey(VTERM_KEY_TAB, 2);  // the menu bar is the target: Tab to the bar menu, then to File
  struct Case {
    const char* bar;
    int column;
    const Rows* rows;
  } const cases[] = {{"File", 0, &kFile}, {"Edit", 7, &kEdit}, {"View", 14, &kView}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    ASSERT_TRUE(waitForPulldown(term, c.column, *c.rows)) << term.describe();
    ASSERT_TRUE(term.waitSettled()) << term.describe();
    const int height = static_cast<int>(c.rows->size());
    EXPECT_EQ(term.attrRun(c.column, 1, 17), attrs("31", 17)) << "frame and close box";
    for (int row = 2; row < height; ++row) EXPECT_EQ(term.attrRun(c.column + 17, row, 2), "08 08") << row;
    EXPECT_EQ(term.attrRun(c.column + 17, 1, 2), "04 04");
    EXPECT_EQ(term.attrRun(c.column + 1, height + 1, 18), attrs("08", 18)) << term.describe();
    EXPECT_EQ(term.cell(c.column + 5, height + 1).cp437, 0xB1) << "the shadow darkens the shade";
    EXPECT_EQ(test::shadeCells(term, 0, 1, 80, 24), 80 * 24 - coveredCells(17, height))
        << "nothing is left of the pull-down before\n"
        << term.describe();
    EXPECT_EQ(term.rowText(0), kBarRow);
    term.pressKey(VTERM_KEY_RIGHT);  // into the pull-down, then from pull-down to pull-down
  }
}

TEST(MenubarE2e, TheKeyboardChoosesAnEntryAndThePulldownRemembersIt) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "menubar", "File", false)) << term.describe();
  term.repeatKey(VTERM_KEY_TAB, 2);
  ASSERT_TRUE(waitForPulldown(term, 0, kFile)) << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(test::waitForEntryLit(term, 1, 2)) << "New\n" << term.describe();
  term.pressKey(VTERM_KEY_RIGHT);
  ASSERT_TRUE(waitForPulldown(term, 7, kEdit)) << term.describe();
  ASSERT_TRUE(test::waitForEntryLit(term, 8, 2)) << "Cut\n" << term.describe();
  term.repeatKey(VTERM_KEY_DOWN, 2);
  ASSERT_TRUE(test::waitForEntryLit(term, 8, 4)) << "Paste\n" << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitFor([&] { return test::actionBoxShows(term, "Paste"); })) << term.describe();
  ASSERT_TRUE(term.waitSettled());
  EXPECT_EQ(test::shadeCells(term, 0, 1, 80, 24), 80 * 24 - coveredCells(14, 4))
      << "the pull-down closed before the box opened\n"
      << term.describe();

  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitFor([&] { return test::shadeCells(term, 0, 1, 80, 24) == 80 * 24; })) << term.describe();
  EXPECT_EQ(term.rowText(0), kBarRow);
  // No target is left. Tab, Tab, Tab reach the bar entry used longest ago, View; Left
  // goes back to Edit, which opens on the entry chosen last.
  term.repeatKey(VTERM_KEY_TAB, 3);
  ASSERT_TRUE(waitForPulldown(term, 14, kView)) << term.describe();
  term.pressKey(VTERM_KEY_LEFT);
  ASSERT_TRUE(waitForPulldown(term, 7, kEdit)) << term.describe();
  ASSERT_TRUE(test::waitForEntryLit(term, 8, 4)) << "Paste again\n" << term.describe();
  EXPECT_EQ(term.attrRun(8, 2, 15), attrs("30", 15));
}

TEST(MenubarE2e, UpAndDownWrapInAPulldown) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "menubar", "File", false)) << term.describe();
  term.repeatKey(VTERM_KEY_TAB, 2);
  term.pressKey(VTERM_KEY_DOWN);
  ASSERT_TRUE(test::waitForEntryLit(term, 1, 2)) << term.describe();
  term.pressKey(VTERM_KEY_UP);
  ASSERT_TRUE(test::waitForEntryLit(term, 1, 6)) << "Exit\n" << term.describe();
  term.pressKey(VTERM_KEY_DOWN);
  ASSERT_TRUE(test::waitForEntryLit(term, 1, 2)) << "New\n" << term.describe();
  term.pressKey(VTERM_KEY_LEFT);  // from the first bar entry round to the last
  ASSERT_TRUE(waitForPulldown(term, 14, kView)) << term.describe();
  ASSERT_TRUE(test::waitForEntryLit(term, 15, 2)) << "Ascii\n" << term.describe();
}

// With hover reports off the press on the bar is the first the program hears of the pointer.
class MenubarDrag : public testing::TestWithParam<bool> {};

TEST_P(MenubarDrag, PressDragAndReleaseChooseWithTheMouse) {
  VtermTerminal term;
  VtermTerminal::Options options;
  options.hoverReports = GetParam();
  ASSERT_TRUE(term.start(test::programPath("menubar"), {}, options) && term.waitForText("File") && term.waitSettled())
      << term.describe();
  term.mouseMove(8, 0);
  term.mouseButton(MouseButton::Left, true);
  ASSERT_TRUE(waitForPulldown(term, 7, kEdit)) << term.describe();
  // The pointer's own cell shows inverted: the checks leave out column 20.
  term.mouseMove(20, 2);
  ASSERT_TRUE(term.waitFor([&] { return term.attrRun(8, 2, 12) == attrs("70", 12); })) << term.describe();
  term.mouseMove(20, 3);
  ASSERT_TRUE(term.waitFor([&] { return term.attrRun(8, 3, 12) == attrs("70", 12); })) << term.describe();
  EXPECT_EQ(term.attrRun(8, 2, 15), attrs("30", 15)) << "Cut went dark again";
  term.mouseButton(MouseButton::Left, false);
  ASSERT_TRUE(term.waitFor([&] { return test::actionBoxShows(term, "Copy"); })) << term.describe();

  // A click on the close box closes the box; the release is swallowed.
  term.click(32, 10);
  ASSERT_TRUE(term.waitFor([&] { return test::shadeCells(term, 0, 1, 80, 24) >= 80 * 24 - 1; })) << term.describe();
  EXPECT_TRUE(term.running());
}

INSTANTIATE_TEST_SUITE_P(HoverReports, MenubarDrag, testing::Bool());

TEST(MenubarE2e, AClickOnABarEntryOpensItsPulldownOnItsCurrentEntry) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "menubar", "File")) << term.describe();
  // As a hand clicks: the press is read before the release comes.
  term.mouseMove(16, 0);
  term.mouseButton(MouseButton::Left, true);
  ASSERT_TRUE(waitForPulldown(term, 14, kView)) << term.describe();
  term.mouseButton(MouseButton::Left, false);
  ASSERT_TRUE(term.waitFor([&] { return term.attrRun(17, 2, 13) == attrs("70", 13); })) << term.describe();
  term.mouseMove(16, 3);  // without a button the pointer only moves
  ASSERT_TRUE(term.waitSettled());
  EXPECT_EQ(term.attrRun(15, 2, 15), attrs("70", 15));
  EXPECT_EQ(term.attrRun(15, 3, 15), attrs("30", 15).replace(3, 2, "47")) << "only the pointer's cell inverted";
}

// Esc from the keyboard closes the box and the keys that follow are read at once;
// only a button still held after a click on the close box is waited for.
TEST(MenubarE2e, AfterEscOnTheBoxKeysGoOnAndAHeldButtonIsWaitedFor) {
  for (const bool byMouse : {false, true}) {
    SCOPED_TRACE(byMouse ? "closed by the close box, button held" : "closed by Esc");
    VtermTerminal term;
    ASSERT_TRUE(test::startDemo(term, "menubar", "File")) << term.describe();
    term.mouseMove(79, 24);
    term.repeatKey(VTERM_KEY_TAB, 2);
    term.pressKey(VTERM_KEY_ENTER);
    term.pressKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(term.waitFor([&] { return test::actionBoxShows(term, "New"); })) << term.describe();
    if (byMouse) {
      term.mouseMove(32, 10);  // the close box of the box at (30, 10)
      term.mouseButton(MouseButton::Left, true);
    } else {
      term.pressKey(VTERM_KEY_ESCAPE);
    }
    ASSERT_TRUE(term.waitFor([&] { return !term.contains("New Action"); })) << term.describe();
    term.typeChar('x', VTERM_MOD_ALT);
    if (byMouse) {
      ASSERT_TRUE(term.waitSettled(300));
      EXPECT_TRUE(term.running()) << "while the button is held, Alt-X waits in the keyboard buffer";
      term.mouseButton(MouseButton::Left, false);
    }
    ASSERT_TRUE(term.waitExit()) << term.describe();
    EXPECT_EQ(term.exitStatus().code, 0);
  }
}

// The top line of the box of "New Action", which has double lines while the box is the
// active target.
bool boxFrameIs(const VtermTerminal& term, const std::string& top) { return term.rowText(10, 30, 12) == top; }

TEST(MenubarE2e, AClickOutsideTheBoxLetsGoOfItAndEscWaitsForAClickOnIt) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "menubar", "File")) << term.describe();
  term.repeatKey(VTERM_KEY_TAB, 2);
  term.repeatKey(VTERM_KEY_ENTER, 2);
  ASSERT_TRUE(term.waitFor([&] { return test::actionBoxShows(term, "New"); })) << term.describe();
  // Held, not clicked: a button already up again when the press is read changes no target.
  term.mouseMove(5, 20);
  term.mouseButton(MouseButton::Left, true);
  ASSERT_TRUE(term.waitFor([&] { return boxFrameIs(term, "┌┤◘├───────┐"); })) << term.describe();
  term.mouseButton(MouseButton::Left, false);
  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitSettled(100));
  EXPECT_TRUE(term.contains("New Action")) << "Esc is ignored while the box is not the target";
  term.mouseMove(35, 11);
  term.mouseButton(MouseButton::Left, true);
  ASSERT_TRUE(term.waitFor([&] { return boxFrameIs(term, "╔┤◘├═══════╗"); })) << term.describe();
  term.mouseButton(MouseButton::Left, false);
  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitFor([&] { return !term.contains("New Action"); })) << term.describe();
}

TEST(MenubarE2e, ExitEndsTheProgramAndTheLastPictureStays) {
  VtermTerminal term;
  ASSERT_TRUE(test::startDemo(term, "menubar", "File", false, kRoomBelow)) << term.describe();
  term.repeatKey(VTERM_KEY_TAB, 2);
  term.pressKey(VTERM_KEY_ENTER);
  term.pressKey(VTERM_KEY_UP);
  ASSERT_TRUE(test::waitForEntryLit(term, 1, 6)) << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  // The pull-down leaves the screen as it was beneath it; the bar and the shade stay.
  EXPECT_EQ(term.rowText(0), kBarRow);
  EXPECT_EQ(test::shadeCells(term, 0, 1, 80, 24), 80 * 24) << term.describe();
  EXPECT_TRUE(term.modes().echo);
  EXPECT_TRUE(term.modes().canonical);
  EXPECT_TRUE(term.cursorVisible());
}

TEST(MenubarE2e, AltXEndsTheProgramWhateverIsOpen) {
  struct Case {
    const char* what;
    int enters;  // after Tab, Tab: 0 the File pull-down open, 2 the action box of "New"
  } const cases[] = {{"a pull-down", 0}, {"the action box", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VtermTerminal term;
    ASSERT_TRUE(test::startDemo(term, "menubar", "File", false, kRoomBelow)) << term.describe();
    term.repeatKey(VTERM_KEY_TAB, 2);
    term.repeatKey(VTERM_KEY_ENTER, c.enters);
    ASSERT_TRUE(term.waitFor([&] {
      return c.enters ? test::actionBoxShows(term, "New") : test::menuShownAt(term, 0, 1, kFile);
    })) << term.describe();
    term.typeChar('x', VTERM_MOD_ALT);
    ASSERT_TRUE(term.waitExit()) << term.describe();
    EXPECT_EQ(term.exitStatus().code, 0);
    EXPECT_EQ(test::shadeCells(term, 0, 1, 80, 24), 80 * 24) << term.describe();
  }
}

TEST(MenubarE2e, ARectangularMenuStopsTheProgramWithItsMessage) {
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("rectmenu"))) << term.describe();
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 1);
  EXPECT_TRUE(term.contains("Rectangular menus not supported")) << term.describe();
  EXPECT_FALSE(term.altScreen());
  EXPECT_TRUE(term.modes().echo);
  EXPECT_TRUE(term.modes().canonical);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_EQ(term.mouseMode(), 0);
}

}  // namespace
