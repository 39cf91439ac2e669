#include <gtest/gtest.h>

#include <string>

#include "tests/support/display/demo_window.h"
#include "tests/support/terminal/vterm_terminal.h"

// The X server goes away under a graphics program's window (a logout, a killed Xvfb):
// the program must end at once, say why on standard error and end with status 1,
// never spin on the dead connection.
namespace demo_e2e {
namespace {

class DisplayLoss : public DemoWindowTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DisplayLoss, EndsTheProgramAtOnceWithAMessage) {
  collectErrors();
  ASSERT_NO_FATAL_FAILURE(start(test::programPath(GetParam())));
  if (IsSkipped()) return;
  killDisplay();
  EXPECT_EQ(waitForExit(5000), 1) << "still running, or another status, after the display went away";
  EXPECT_NE(errors().find(GetParam() + ": the connection to the X display :"), std::string::npos) << errors();
}

INSTANTIATE_TEST_SUITE_P(Programs, DisplayLoss, ::testing::Values("gmenus", "gscroll", "gbuttons", "gcursors"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace demo_e2e
