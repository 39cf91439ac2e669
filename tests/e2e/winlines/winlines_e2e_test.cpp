#include <gtest/gtest.h>

#include <string>

#include "tests/support/programs/winlines_screens.h"
#include "tests/support/terminal/vterm_terminal.h"

// winlines in a pseudo-terminal: the shadow darkens what lies beneath it to 0x08
// and keeps its characters, hiding brings the old attributes back, and the final
// picture stays after the program ends.
namespace {

using test::ExpectedScreen;
using test::VtermTerminal;

TEST(WinlinesE2e, ShadowScrollHideAndMove) {
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("winlines"))) << term.describe();
  std::string differences;
  ASSERT_TRUE(test::waitForScreen(term, test::winlinesScreen(0), differences)) << differences << "\n"
                                                                               << term.describe();
  EXPECT_EQ(term.cell(11, 22).cp437, 0x20) << "the darkened cells keep their characters";
  EXPECT_EQ(term.attrRun(51, 21, 4), "4C 08 08 07");
  EXPECT_EQ(term.attrRun(10, 22, 3), "07 08 08");

  term.typeChar('x');
  ASSERT_TRUE(test::waitForScreen(term, test::winlinesScreen(1), differences)) << "scroll: " << differences << "\n"
                                                                               << term.describe();
  term.pressKey(VTERM_KEY_DOWN);
  ASSERT_TRUE(test::waitForScreen(term, test::winlinesScreen(2), differences)) << "hide: " << differences << "\n"
                                                                               << term.describe();
  term.pressFunctionKey(10);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_EQ(test::winlinesScreen(3).mismatches(term, ExpectedScreen::Compare::Visible), "")
      << "the moved window stays after the end\n"
      << term.describe();
}

}  // namespace
