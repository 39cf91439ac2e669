/*
 * Runs the msgbox program in a pseudo-terminal and checks what it draws, how it answers keys and
 * how it ends. Each test starts its own terminal through startMsgbox, which returns with the box
 * as the target, then sends input and reads the screen cells. The ways to end are rows of a table,
 * run by one parameterised test with the same checks. Positions are (column, row), but rowText
 * takes the row first: rowText(10, 22, 33) reads from (22, 10).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/terminal/vterm_terminal.h"

// msgbox in a pseudo-terminal. The background panel's frame: (2, 2), 72 x 20. The
// box's frame: (20, 8), 37 x 9, close box at (22, 8); the text at (22, 10), the
// separator on row 14 and "OK" at (46, 15).
namespace {

using test::VtermTerminal;

constexpr char kText[] = "This is a test of the MsgBox type";

bool startMsgbox(VtermTerminal& term) {
  return term.start(test::programPath("msgbox")) && term.waitForText(kText) && term.waitSettled();
}

bool boxShown(const VtermTerminal& term) { return term.rowText(10, 22, 33) == kText; }

TEST(MsgboxE2e, ShowsTheBoxCentredOverTheBackgroundPanel) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbox(term)) << term.describe();
  EXPECT_EQ(term.rowText(2, 2, 6), "┌┤◘├──") << term.describe();
  EXPECT_EQ(term.rowText(8, 20, 5), "┌┤◘├─");
  // The last column is 20 + 37 - 1 = 56, and the last row below is 8 + 9 - 1 = 16.
  EXPECT_EQ(term.rowText(8, 56, 1), "┐");
  EXPECT_EQ(term.rowText(16, 20, 2), "└─");
  EXPECT_TRUE(boxShown(term));
  EXPECT_EQ(term.rowText(14, 20, 2), "├─");
  EXPECT_EQ(term.rowText(14, 55, 2), "─┤");
  EXPECT_EQ(term.rowText(15, 46, 8), "<  OK  >");
  // OK keeps the box's attribute until Tab reaches it; TabLightsOk expects 0F in these same eight
  // cells.
  EXPECT_EQ(term.attrRun(46, 15, 8), "70 70 70 70 70 70 70 70") << "the box, not the button, is the target";
  EXPECT_EQ(term.attrAt(22, 10), 0x70);
  EXPECT_EQ(term.attrAt(5, 5), 0x30) << "the cyan background";
  EXPECT_EQ(term.cell(0, 0).cp437, 0xB1);
}

TEST(MsgboxE2e, EnterOnTheBoxItselfDoesNothing) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbox(term)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ENTER);
  EXPECT_TRUE(term.running());
  EXPECT_TRUE(boxShown(term)) << term.describe();
}

TEST(MsgboxE2e, TabLightsOk) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbox(term)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_TAB);
  EXPECT_EQ(term.attrRun(46, 15, 8), "0F 0F 0F 0F 0F 0F 0F 0F") << term.describe();
  EXPECT_TRUE(term.running());
}

struct Ending {
  const char* name;
  std::function<void(VtermTerminal&)> steps;
};

class MsgboxEnding : public testing::TestWithParam<Ending> {};

TEST_P(MsgboxEnding, ClosesTheBoxAndEndsTheProgram) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbox(term)) << term.describe();
  GetParam().steps(term);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_FALSE(term.contains(kText)) << term.describe();
  // Shut-down takes the background panel off too: the shaded desktop stays.
  EXPECT_EQ(term.cell(2, 2).cp437, 0xB1) << term.describe();
  // (30, 12) lay inside both the box and the panel, so shade here needs both to be gone.
  EXPECT_EQ(term.cell(30, 12).cp437, 0xB1);
}

const Ending kEndings[] = {
    Ending{"Esc", [](VtermTerminal& t) { t.pressKey(VTERM_KEY_ESCAPE); }},
    Ending{"TabThenEnterOnOk",
           [](VtermTerminal& t) {
             // Tab has to come first, since Enter on the box itself does nothing.
             t.pressKeyAndSettle(VTERM_KEY_TAB);
             t.pressKey(VTERM_KEY_ENTER);
           }},
    Ending{"ClickOnOk", [](VtermTerminal& t) { t.click(49, 15); }},
    Ending{"ClickOnTheCloseBox", [](VtermTerminal& t) { t.click(22, 8); }},
    Ending{"AltX", [](VtermTerminal& t) { t.typeChar('x', VTERM_MOD_ALT); }},
};

// The names become part of the test names, so googletest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, MsgboxEnding, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
