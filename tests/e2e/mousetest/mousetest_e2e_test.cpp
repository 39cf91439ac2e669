/*
 * Drives mousetest through a pseudo-terminal with encoded mouse reports and reads back its text,
 * cell attributes, exit status and terminal modes. Each test starts its own program through
 * startMousetest, which returns once the screen is complete and quiet. After that the waiting
 * helpers compare whole rows until they match, because the program redraws some time after a
 * report is sent. Steps within a test build on the pointer position and event name left by the
 * step before, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/terminal/vterm_terminal.h"

// mousetest in a pseudo-terminal: mouse reports as a terminal encodes them, the
// screen read back cell by cell.
namespace {

using test::MouseButton;
using test::VtermTerminal;

// Screen rows, counted from 0, on which the program writes the last event name and the pointer
// position.
constexpr int kEventRow = 20;
constexpr int kPositionRow = 22;

// The label text alone could arrive before the rest of the screen, so the start also waits until
// output stops. False if any of the three steps fails.
bool startMousetest(VtermTerminal& term, const std::string& terminalType = "xterm-256color") {
  VtermTerminal::Options options;
  options.term = terminalType;
  return term.start(test::programPath("mousetest"), {}, options) && term.waitForText("quit program") &&
         term.waitSettled();
}

bool waitForEvent(VtermTerminal& term, const std::string& name) {
  // Nothing is added after the colon, so a name must bring its own leading space where the screen
  // has one, as " No event" does.
  return term.waitFor([&] { return term.trimmedRow(kEventRow) == "Current Button Event :" + name; });
}

bool waitForPosition(VtermTerminal& term, const std::string& position) {
  return term.waitFor([&] { return term.trimmedRow(kPositionRow) == "Mouse location (X,Y) :" + position; });
}

bool waitForLabel(VtermTerminal& term, const std::string& label) {
  // The whole row must match. The re-enable text has 32 characters and the disable text 27, so
  // five leftover characters would fail the check.
  return term.waitFor([&] { return term.trimmedRow(0) == label; });
}

TEST(MousetestE2e, ShowsItsLabelsThePositionAndTheMouseCursor) {
  VtermTerminal term;
  ASSERT_TRUE(startMousetest(term)) << term.describe();
  EXPECT_EQ(term.trimmedRow(0), "Press here to disable mouse");
  EXPECT_EQ(term.rowText(11, 34, 13), "Press here to");
  EXPECT_EQ(term.rowText(12, 34, 12), "quit program");
  EXPECT_EQ(term.trimmedRow(kEventRow), "Current Button Event : No event");
  EXPECT_EQ(term.trimmedRow(kPositionRow), "Mouse location (X,Y) :(0,0)");
  EXPECT_EQ(term.mouseMode(), 3) << "any-motion tracking";
  // The pointer starts at (0, 0), drawn by inverting that cell's colours.
  EXPECT_EQ(term.attrRun(0, 0, 2), "70 07") << term.describe();
}

// The parameter is the terminal type the program is started under; both must give the same events
// and positions.
class MousetestUnder : public testing::TestWithParam<const char*> {};

TEST_P(MousetestUnder, NamesEventsAndFollowsThePointer) {
  VtermTerminal term;
  ASSERT_TRUE(startMousetest(term, GetParam())) << term.describe();
  struct Step {
    const char* what;
    void (*act)(VtermTerminal&);
    const char* event;  // from the column after the colon: the first name overwrites the space
    const char* position;
  };
  // One session runs through all the steps. A step that only moves the pointer expects the event
  // name of the step before: after "release left" the move to (3,4) still shows "LMouseUp".
  const Step steps[] = {
      {"move", [](VtermTerminal& t) { t.mouseMove(12, 7); }, " No event", "(12,7)"},
      {"press left", [](VtermTerminal& t) { t.mouseButton(MouseButton::Left, true); }, "LStill Down", "(12,7)"},
      {"drag", [](VtermTerminal& t) { t.mouseMove(60, 17); }, "LStill Down", "(60,17)"},
      {"release left", [](VtermTerminal& t) { t.mouseButton(MouseButton::Left, false); }, "LMouseUp", "(60,17)"},
      {"move with no button", [](VtermTerminal& t) { t.mouseMove(3, 4); }, "LMouseUp", "(3,4)"},
      {"press right", [](VtermTerminal& t) { t.mouseButton(MouseButton::Right, true); }, "RStill Down", "(3,4)"},
      {"release right", [](VtermTerminal& t) { t.mouseButton(MouseButton::Right, false); }, "RMouseUp", "(3,4)"},
      {"press middle", [](VtermTerminal& t) { t.mouseButton(MouseButton::Middle, true); }, "RStill Down", "(3,4)"},
      {"release middle",
       [](VtermTerminal& t) {
         t.mouseButton(MouseButton::Middle, false);
         // The release is expected to leave "RStill Down" in place, which would match before the
         // release was even read. The move to (79,24) gives a visible change to wait for.
         t.mouseMove(79, 24);
       },
       "RStill Down", "(79,24)"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(term);
    EXPECT_TRUE(waitForPosition(term, step.position)) << term.describe();
    EXPECT_TRUE(waitForEvent(term, step.event)) << term.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, MousetestUnder, testing::Values("xterm-256color", "tmux-256color"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, so the name
                           // is cut before the hyphen: "xter" and "tmux".
                           return std::string(info.param).substr(0, 4);
                         });

TEST(MousetestE2e, TheDisableLabelSwitchesTheMouseOffUntilAKey) {
  VtermTerminal term;
  ASSERT_TRUE(startMousetest(term)) << term.describe();

  term.click(27, 0);  // one cell right of the label
  ASSERT_TRUE(waitForEvent(term, "LMouseUp")) << term.describe();
  // A pointer that is still followed shows that the click beside the label did not switch the
  // mouse off.
  term.mouseMove(5, 5);
  ASSERT_TRUE(waitForPosition(term, "(5,5)")) << term.describe();
  EXPECT_EQ(term.trimmedRow(0), "Press here to disable mouse");

  // The label's 27 characters fill columns 0 to 26, so this is its last cell.
  term.click(26, 0);
  ASSERT_TRUE(waitForLabel(term, "Press any key to re-enable mouse")) << term.describe();
  term.mouseMove(40, 20);
  ASSERT_TRUE(term.waitSettled());
  EXPECT_EQ(term.trimmedRow(kPositionRow), "Mouse location (X,Y) :(26,0)") << "nothing is polled while off";
  EXPECT_EQ(term.attrAt(40, 20), 0x07) << "the mouse cursor is hidden";

  term.typeChar(U'x');
  ASSERT_TRUE(waitForLabel(term, "Press here to disable mouse")) << term.describe();
  // The test sends no new report here: the program must take up the position the pointer reached
  // while the mouse was off.
  ASSERT_TRUE(waitForPosition(term, "(40,20)")) << term.describe();
  term.mouseMove(41, 20);
  EXPECT_TRUE(waitForPosition(term, "(41,20)")) << term.describe();
  EXPECT_TRUE(term.waitFor([&] { return term.attrAt(41, 20) == 0x70; })) << term.describe();
}

TEST(MousetestE2e, OnlyALeftPressOnTheQuitLabelEndsItWithStatusZero) {
  VtermTerminal term;
  ASSERT_TRUE(startMousetest(term)) << term.describe();
  struct Miss {
    int column, row;
    MouseButton button;
  };
  // The label covers columns 34 to 46 of rows 11 and 12. The first four clicks land one cell to
  // the right, left, above and below it; the last is on it, but with the right button.
  const Miss misses[] = {
      {47, 11, MouseButton::Left}, {33, 12, MouseButton::Left},  {40, 10, MouseButton::Left},
      {40, 13, MouseButton::Left}, {34, 11, MouseButton::Right},
  };
  for (const Miss& miss : misses) {
    SCOPED_TRACE(std::to_string(miss.column) + "," + std::to_string(miss.row));
    term.click(miss.column, miss.row, miss.button);
    EXPECT_TRUE(waitForPosition(term, "(" + std::to_string(miss.column) + "," + std::to_string(miss.row) + ")"));
    // The position wait comes first, so the click has been read before the program is given time
    // to end wrongly.
    EXPECT_FALSE(term.waitExit(300)) << term.describe();
  }
  // "quit program" ends at column 45, one short of the line above it. Column 46 must still count,
  // as the area is as wide as the longer line.
  term.click(46, 12);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_TRUE(term.modes().echo);
  EXPECT_TRUE(term.modes().canonical);
  EXPECT_EQ(term.mouseMode(), 0);
  // The press itself ends the program, so the last picture still names the press and not a
  // release.
  EXPECT_TRUE(term.contains("LPressed")) << term.describe();
}

TEST(MousetestE2e, WithoutADriverItSaysSoAndEndsWithStatusZero) {
  VtermTerminal::Options options;
  // With this setting the program finds no mouse driver. It must report that and end before its
  // labels appear, still with status 0.
  options.env = {{"VPC_MOUSE", "off"}};
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("mousetest"), {}, options)) << term.describe();
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_TRUE(term.contains("Mouse not detected.")) << term.describe();
  EXPECT_FALSE(term.contains("quit program")) << term.describe();
  EXPECT_TRUE(term.modes().echo);
}

}  // namespace
