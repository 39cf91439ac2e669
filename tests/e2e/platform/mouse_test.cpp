/*
 * Starts keyecho in an emulated terminal, plays pointer moves and button changes into it, and
 * judges the outcome from the screen alone: the position and button row, the counter row and the
 * attributes of single cells. The program answers in its own time, so whatever follows a pointer
 * event is waited for and not read at once. Every test starts a terminal of its own, which is why
 * counters begin at zero.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/terminal/keyecho_screen.h"

// Mouse events as a terminal reports them once the program asked for any-motion
// tracking, read back from the driver: position in driver units, buttons, counters.
namespace {

using test::MouseButton;
using test::VtermTerminal;

// Compares both rows in one predicate, so a new position beside a counter row that is not yet
// redrawn keeps it waiting.
bool waitForMouse(VtermTerminal& term, const std::string& position, const std::string& counters) {
  return term.waitFor(
      [&] { return term.trimmedRow(test::kMouseRow) == position && term.trimmedRow(test::kCounterRow) == counters; });
}

class MouseUnder : public testing::TestWithParam<const char*> {};

TEST_P(MouseUnder, PressDragAndReleaseReachTheDriver) {
  VtermTerminal::Options options;
  options.term = GetParam();
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, {}, options)) << term.describe();
  EXPECT_EQ(term.rowText(3, 0, 22), "mouse driver installed");
  EXPECT_EQ(term.mouseMode(), 3) << "any-motion tracking";

  struct Step {
    const char* what;
    std::function<void(VtermTerminal&)> act;
    const char* position;
    const char* counters;
  };
  // The steps share one running program, so their order matters: pointer, held buttons and
  // counters carry over from one to the next. A cell is 8 driver units each way, so cell 10,5
  // reads as x 80 y 40. The buttons add up as left 1, right 2 and middle 4, hence 6 with right and
  // middle held. The counters are running totals.
  const Step steps[] = {
      {"move", [](VtermTerminal& t) { t.mouseMove(10, 5); }, "mouse x 80 y 40 cell 10,5 buttons 0",
       "presses L0 R0 M0 releases L0 R0 M0"},
      {"press left", [](VtermTerminal& t) { t.mouseButton(MouseButton::Left, true); },
       "mouse x 80 y 40 cell 10,5 buttons 1", "presses L1 R0 M0 releases L0 R0 M0"},
      {"drag", [](VtermTerminal& t) { t.mouseMove(20, 8); }, "mouse x 160 y 64 cell 20,8 buttons 1",
       "presses L1 R0 M0 releases L0 R0 M0"},
      {"release left", [](VtermTerminal& t) { t.mouseButton(MouseButton::Left, false); },
       "mouse x 160 y 64 cell 20,8 buttons 0", "presses L1 R0 M0 releases L1 R0 M0"},
      {"right held",
       [](VtermTerminal& t) {
         t.mouseMove(0, 0);
         t.mouseButton(MouseButton::Right, true);
       },
       "mouse x 0 y 0 cell 0,0 buttons 2", "presses L1 R1 M0 releases L1 R0 M0"},
      {"middle with right held", [](VtermTerminal& t) { t.mouseButton(MouseButton::Middle, true); },
       "mouse x 0 y 0 cell 0,0 buttons 6", "presses L1 R1 M1 releases L1 R0 M0"},
      {"both up at the far corner",
       [](VtermTerminal& t) {
         t.mouseMove(79, 24);
         t.mouseButton(MouseButton::Right, false);
         t.mouseButton(MouseButton::Middle, false);
       },
       "mouse x 632 y 192 cell 79,24 buttons 0", "presses L1 R1 M1 releases L1 R1 M1"},
      {"click between two polls", [](VtermTerminal& t) { t.click(40, 12); }, "mouse x 320 y 96 cell 40,12 buttons 0",
       "presses L2 R1 M1 releases L2 R1 M1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(term);
    // A step must reach its final state before the next one acts, since later steps build on it.
    EXPECT_TRUE(waitForMouse(term, s.position, s.counters)) << term.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, MouseUnder, testing::Values("xterm-256color", "tmux-256color"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // hyphen in "xterm-256color" has to go; four characters give "xter" and
                           // "tmux", which still differ.
                           return std::string(info.param).substr(0, 4);
                         });

TEST(Mouse, BeyondThePcScreenOnALargerTerminalStopsAtItsEdge) {
  VtermTerminal::Options options;
  options.columns = 100;
  options.rows = 30;
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, {}, options)) << term.describe();
  EXPECT_EQ(term.rowText(0, 0, 23), "keyecho: keys and mouse") << "the PC screen sits at the top left";
  // Rows 25 to 29 lie below the PC screen: five empty rows, joined by four newlines.
  EXPECT_EQ(term.screenText(25), "\n\n\n\n") << term.describe();

  // Both coordinates are too large here, so column 95 becomes 79 and row 28 becomes 24.
  term.mouseMove(95, 28);
  EXPECT_TRUE(term.waitFor([&] { return term.rowText(test::kMouseRow).find("cell 79,24 ") != std::string::npos; }))
      << term.describe();
  // Only the row is outside now: the column must pass unchanged, as each axis is limited by
  // itself.
  term.mouseMove(50, 28);
  EXPECT_TRUE(term.waitFor([&] { return term.rowText(test::kMouseRow).find("cell 50,24 ") != std::string::npos; }))
      << term.describe();
}

TEST(Mouse, WithoutADriverNothingIsTracked) {
  VtermTerminal::Options options;
  options.env = {{"VPC_MOUSE", "off"}};
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, {}, options)) << term.describe();
  EXPECT_EQ(term.rowText(3, 0, 16), "no mouse driver ");
  EXPECT_EQ(term.mouseMode(), 0) << "no mouse reporting asked for";
  // The click goes first, so a first key entry that reads 'k' shows the click produced no key of
  // its own.
  term.click(10, 10);
  term.typeChar('k');
  ASSERT_TRUE(test::waitForKeyCount(term, 1)) << term.describe();
  EXPECT_EQ(test::keyLine(term), "keys #1 256B 'k'");
}

TEST(Mouse, ShownCursorInvertsTheCellUnderThePointer) {
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, {"--cursor"})) << term.describe();
  term.mouseMove(30, 12);
  // Inverting swaps the two colour halves of the attribute: 0x07 becomes 0x70.
  EXPECT_TRUE(term.waitFor([&] { return term.attrAt(30, 12) == 0x70; })) << term.describe();
  term.mouseMove(31, 12);
  // Both cells belong to one condition: the new one is inverted and the old one has its 0x07 back.
  EXPECT_TRUE(term.waitFor([&] { return term.attrAt(31, 12) == 0x70 && term.attrAt(30, 12) == 0x07; }))
      << term.describe();
  // Over the title the cell's own colours are inverted, and they come back when it leaves.
  const uint8_t title = term.attrAt(2, 0);
  term.mouseMove(2, 0);
  EXPECT_TRUE(term.waitFor([&] { return term.attrAt(2, 0) != title && term.attrAt(31, 12) == 0x07; }))
      << term.describe();
  term.mouseMove(2, 1);
  EXPECT_TRUE(term.waitFor([&] { return term.attrAt(2, 0) == title && term.attrAt(2, 1) == 0x70; })) << term.describe();
}

}  // namespace
