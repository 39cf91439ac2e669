/*
 * Runs the options program in a pseudo-terminal and checks its dialog, the Tab order, the check
 * boxes and the ways to end. The tests find the target by colour: litControls compares the cells
 * of each control in kControls with the lit attribute and returns names, while marked reads the
 * [X] of a box. Each test starts a fresh program through startOptions, with OK as the target, so
 * the numbers of Tab presses count from there. The endings are table rows that share one set of
 * checks after the exit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"

// options in a pseudo-terminal. The dialog's frame: (23, 7), 32 x 11, close box at
// (25, 7); client (24, 8): "Compiler Options" at (31, 8), the boxes at (30, 11),
// (30, 12) and (30, 13), the separator on row 15, "OK" at (34, 16), "Cancel" at (44, 16).
namespace {

using test::VtermTerminal;

constexpr int kButtonRow = 16;
constexpr uint8_t kLit = 0x0F;

// (x, y) is the first cell tested and litWidth the number of cells that must be lit: the three of
// "[ ]" for a box, without its label, and all eight of a button such as "<Cancel>".
struct Control {
  const char* name;
  int x, y, litWidth;
};
// The order matters, for litControls joins the names in it. The positions are absolute, so moving
// the dialog means changing them here too.
const Control kControls[] = {
    {"I/O", 30, 11, 3}, {"Stack", 30, 12, 3}, {"Range", 30, 13, 3}, {"OK", 34, 16, 8}, {"Cancel", 44, 16, 8},
};

bool startOptions(VtermTerminal& term) {
  return term.start(test::programPath("options")) && term.waitForText("Compiler Options") && term.waitSettled();
}

// The controls shown lit, by name, in Tab order; "" when none is.
std::string litControls(const VtermTerminal& term) {
  // Two lit controls would give "I/O Stack", so a comparison with a single name also proves that
  // no other listed control is lit.
  std::string lit;
  for (const Control& c : kControls) {
    bool all = true;
    // One cell with another attribute is enough to count the control as not lit.
    for (int i = 0; i < c.litWidth; ++i) all = all && term.attrAt(c.x + i, c.y) == kLit;
    if (all) lit += (lit.empty() ? "" : " ") + std::string(c.name);
  }
  return lit;
}

bool marked(const VtermTerminal& term, int row) { return term.rowText(row, 30, 3) == "[X]"; }

TEST(OptionsE2e, ShowsTheDialogCentredOverTheShadedDesktop) {
  VtermTerminal term;
  ASSERT_TRUE(startOptions(term)) << term.describe();
  EXPECT_EQ(term.rowText(7, 23, 6), "┌┤◘├──") << term.describe();
  EXPECT_EQ(term.rowText(8, 24, 30), "       Compiler Options       ");
  EXPECT_EQ(term.rowText(10, 28, 22), "┌────────────────────┐");
  EXPECT_EQ(term.rowText(11, 28, 22), "│ [ ] I/O Checking   │");
  EXPECT_EQ(term.rowText(12, 28, 22), "│ [ ] Stack Checking │");
  EXPECT_EQ(term.rowText(13, 28, 22), "│ [ ] Range Checking │");
  EXPECT_EQ(term.rowText(14, 28, 22), "└────────────────────┘");
  EXPECT_EQ(term.rowText(15, 23, 32), "├──────────────────────────────┤");
  EXPECT_EQ(term.rowText(kButtonRow, 23, 32), "│          <  OK  >  <Cancel>  │");
  EXPECT_EQ(term.rowText(17, 23, 2), "└─");
  EXPECT_EQ(litControls(term), "OK") << "the target starts on OK";
  EXPECT_EQ(term.attrRun(23, 8, 3), "70 70 70");

  EXPECT_EQ(term.cell(2, 0).cp437, 0xB1);
  EXPECT_EQ(term.attrAt(2, 0), 0x07);
  // Column 54 is the dialog's right frame (23 + 32 - 1), 55 and 56 are shadow, and 57 is plain
  // desktop again.
  EXPECT_EQ(term.attrRun(54, 12, 4), "70 08 08 07") << "the shadow beside";
  // Row 18 is the first below the dialog (7 + 11); its shadow begins one column in, at 24.
  EXPECT_EQ(term.attrRun(23, 18, 3), "07 08 08") << "the shadow below";
  EXPECT_EQ(term.cell(24, 18).cp437, 0xB1) << "a shadow keeps the characters";
}

TEST(OptionsE2e, TabCyclesFromOkThroughTheDesktopTheDialogAndTheBoxes) {
  VtermTerminal term;
  ASSERT_TRUE(startOptions(term)) << term.describe();
  // From OK the order climbs past the dialog's first child to the desktop, then the
  // dialog itself; neither shows a highlight.
  const std::vector<std::string> order = {"", "", "I/O", "Stack", "Range", "Cancel", "OK", ""};
  // The seventh Tab comes back to OK, and the eighth repeats the first step, which shows that the
  // circle is closed.
  for (const std::string& expected : order) {
    term.pressKeyAndSettle(VTERM_KEY_TAB);
    EXPECT_EQ(litControls(term), expected) << term.describe();
  }
  EXPECT_TRUE(term.running());
}

TEST(OptionsE2e, EnterAndClicksToggleTheBoxes) {
  VtermTerminal term;
  ASSERT_TRUE(startOptions(term)) << term.describe();
  // From OK the three presses pass the desktop and the dialog and stop on I/O.
  for (int tab = 0; tab < 3; ++tab) term.pressKeyAndSettle(VTERM_KEY_TAB);
  ASSERT_EQ(litControls(term), "I/O") << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ENTER);
  EXPECT_TRUE(marked(term, 11)) << term.describe();
  // The box stays the target after Enter, so a second Enter clears the mark without another Tab.
  term.pressKeyAndSettle(VTERM_KEY_ENTER);
  EXPECT_FALSE(marked(term, 11));

  term.clickAndSettle(38, 12);  // on the label of "Stack Checking"
  EXPECT_TRUE(marked(term, 12)) << term.describe();
  term.clickAndSettle(31, 13);  // between the brackets of "Range Checking"
  EXPECT_TRUE(marked(term, 13)) << term.describe();
  // Marking Range must leave Stack marked: the boxes are independent, not a choice of one.
  EXPECT_TRUE(marked(term, 12));
  term.clickAndSettle(38, 12);
  EXPECT_FALSE(marked(term, 12));
  EXPECT_TRUE(term.running());
}

TEST(OptionsE2e, EscOnAControlOnlyUnselectsItAndEscWithNoTargetDoesNothing) {
  VtermTerminal term;
  ASSERT_TRUE(startOptions(term)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ESCAPE);
  EXPECT_EQ(litControls(term), "") << term.describe();
  // Nothing visible should follow this Esc; the Tab after it shows that the program still answers.
  term.pressKeyAndSettle(VTERM_KEY_ESCAPE);
  term.pressKeyAndSettle(VTERM_KEY_TAB);  // no target: the dialog's lowest child
  // With OK as the target the first Tab went to the desktop, so landing on I/O also proves that
  // Esc had left no target.
  EXPECT_EQ(litControls(term), "I/O") << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ENTER);
  term.pressKeyAndSettle(VTERM_KEY_ESCAPE);
  EXPECT_EQ(litControls(term), "");
  EXPECT_TRUE(marked(term, 11)) << "unselecting keeps the mark";
  EXPECT_TRUE(term.running());
  EXPECT_EQ(term.rowText(8, 31, 16), "Compiler Options");
}

struct Ending {
  const char* name;
  std::function<void(VtermTerminal&)> steps;
};

class OptionsEnding : public testing::TestWithParam<Ending> {};

TEST_P(OptionsEnding, EndsTheProgramAndTakesTheDialogOffTheScreen) {
  VtermTerminal term;
  ASSERT_TRUE(startOptions(term)) << term.describe();
  GetParam().steps(term);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_FALSE(term.contains("Compiler Options")) << term.describe();
  // (40, 12) was inside the dialog, so the shade proves that the desktop was drawn again there.
  EXPECT_EQ(term.cell(40, 12).cp437, 0xB1);
  EXPECT_TRUE(term.modes().echo);
}

const Ending kEndings[] = {
    Ending{"EnterOnOk", [](VtermTerminal& t) { t.pressKey(VTERM_KEY_ENTER); }},
    Ending{"EnterOnCancelAfterMarkingBoxes",
           [](VtermTerminal& t) {
             // Untouched, the order runs Range, Cancel, OK; the count of two Tabs below belongs to
             // the state these two clicks leave. Enter on OK would end the program with the same
             // status, so the litControls check is what proves that Cancel was pressed.
             t.clickAndSettle(31, 11);
             t.clickAndSettle(31, 13);
             for (int tab = 0; tab < 2; ++tab) t.pressKeyAndSettle(VTERM_KEY_TAB);  // Stack, then Cancel
             EXPECT_EQ(litControls(t), "Cancel") << t.describe();
             t.pressKey(VTERM_KEY_ENTER);
           }},
    Ending{"ClickOnOk", [](VtermTerminal& t) { t.click(37, kButtonRow); }},
    Ending{"ClickOnCancel", [](VtermTerminal& t) { t.click(47, kButtonRow); }},
    Ending{"ClickOnTheCloseBox", [](VtermTerminal& t) { t.click(25, 7); }},
    Ending{"EscOnTheDialog",
           [](VtermTerminal& t) {
             // The two Tabs go from OK to the desktop and on to the dialog. Esc sent straight away
             // would only unselect OK.
             t.pressKeyAndSettle(VTERM_KEY_TAB);
             t.pressKeyAndSettle(VTERM_KEY_TAB);
             t.pressKey(VTERM_KEY_ESCAPE);
           }},
    Ending{"EscAfterAClickOnTheDialog",
           [](VtermTerminal& t) {
             // (50, 9) is a blank cell between the title and the frame around the boxes, so the
             // click reaches the dialog and no control.
             t.clickAndSettle(50, 9);
             t.pressKey(VTERM_KEY_ESCAPE);
           }},
    Ending{"AltX", [](VtermTerminal& t) { t.typeChar('x', VTERM_MOD_ALT); }},
};

// Names must be unique and hold only letters, digits or underscores, as googletest builds the test
// names from them.
INSTANTIATE_TEST_SUITE_P(Ways, OptionsEnding, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
