/*
 * Prints messages to a cleared headless screen and compares its first five rows. Arguments are
 * filled in printf style, and output goes on from where the last message ended.
 */
#include "programs/common/viewer_common/message.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/headless/headless_control.h"
#include "tests/support/text/video_text.h"

namespace {

TEST(Message, LineFeedsStartRowsAndTabsJumpToEightColumnStops) {
  pc::headless::reset();
  pc::clearScreen();
  viewer::printMessage("Incorrect number of arguments\n");
  viewer::printMessage("To browse a file use the command:\n");
  viewer::printMessage("\tbrowse <filename>\n");
  // The tab moves from column 2 to column 8, the same stop that a tab at column 0 reaches.
  viewer::printMessage("ab\tc %s %d\n", "name", 7);
  EXPECT_EQ(test::screenText(0, 5),
            "Incorrect number of arguments\n"
            "To browse a file use the command:\n"
            "        browse <filename>\n"
            "ab      c name 7\n");
}

}  // namespace
