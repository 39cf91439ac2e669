#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/programs/twowins_screens.h"
#include "tests/support/terminal/vterm_terminal.h"

// twowins in a pseudo-terminal: after every key the terminal shows exactly the two
// windows where they should be, over the cleared screen, and the last picture stays.
namespace {

using test::ExpectedScreen;
using test::VtermTerminal;

// Every kind of key advances a step: characters, function and cursor keys, Esc, Enter.
const std::function<void(VtermTerminal&)> kKeys[] = {
    [](VtermTerminal& t) { t.typeChar('a'); },
    [](VtermTerminal& t) { t.pressFunctionKey(1); },
    [](VtermTerminal& t) { t.pressKey(VTERM_KEY_UP); },
    [](VtermTerminal& t) { t.pressKey(VTERM_KEY_LEFT, VTERM_MOD_SHIFT); },
    [](VtermTerminal& t) { t.pressKey(VTERM_KEY_ESCAPE); },
    [](VtermTerminal& t) { t.pressKey(VTERM_KEY_ENTER); },
};
static_assert(std::size(kKeys) == test::kTwowinsSteps);

TEST(TwowinsE2e, EveryKeyLeadsToTheNextPictureAndTheLastOneStays) {
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("twowins"))) << term.describe();
  for (int keys = 0; keys < test::kTwowinsSteps; ++keys) {
    if (keys > 0) kKeys[keys - 1](term);
    std::string differences;
    ASSERT_TRUE(test::waitForScreen(term, test::twowinsScreen(keys), differences))
        << "after " << keys << " keys: " << differences << "\n"
        << term.describe();
  }
  kKeys[test::kTwowinsSteps - 1](term);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_EQ(test::twowinsScreen(test::kTwowinsSteps).mismatches(term, ExpectedScreen::Compare::Visible), "")
      << "the last picture stays after the end\n"
      << term.describe();
  EXPECT_TRUE(term.modes().echo);
  EXPECT_TRUE(term.modes().canonical);
}

}  // namespace
