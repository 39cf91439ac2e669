/*
 * Parses input scripts and checks the queue of steps they give: its length, its order, and the
 * key, position or count in the steps. A bad script must return false, name the line at fault and
 * leave the queue empty.
 */
#include "platform/headless/input_script.h"

#include <gtest/gtest.h>

namespace {

using pc::InputStep;

TEST(InputScript, ParsesEveryCommand) {
  std::deque<InputStep> steps;
  std::string error;
  ASSERT_TRUE(
      pc::parseInputScript("# comment\n"
                           "key Esc Shift+Left\n"
                           "type ab\n"
                           "move 10 5\n"
                           "click left 3 4\n"
                           "idle 32767\n"
                           "wait 250\n"
                           "settle\n"
                           "idle 0\n"
                           "wait 0\n",
                           steps, error))
      << error;
  // Two keys, two typed characters, a move, three steps for the click (move, press, release), then
  // idle, wait and settle make 11. The comment line, "idle 0" and "wait 0" add none.
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].key, 0x011B);
  EXPECT_EQ(steps[1].key, 0x4B34);
  EXPECT_EQ(steps[2].key, 0x1E61);
  EXPECT_EQ(steps[3].key, 0x3062);
  EXPECT_EQ(steps[4].kind, InputStep::Move);
  EXPECT_EQ(steps[4].x, 10);
  EXPECT_EQ(steps[4].y, 5);
  EXPECT_EQ(steps[5].kind, InputStep::Move);
  EXPECT_EQ(steps[6].kind, InputStep::Press);
  EXPECT_EQ(steps[7].kind, InputStep::Release);
  EXPECT_EQ(steps[8].kind, InputStep::Idle);
  EXPECT_EQ(steps[8].count, 32767) << "one step that counts its reads";
  EXPECT_EQ(steps[9].kind, InputStep::Wait);
  EXPECT_EQ(steps[9].count, 250);
  EXPECT_EQ(steps[10].kind, InputStep::Settle);
}

// A # inside typed text does not start a comment: "a #b" gives four keys, with the space (low byte
// 0x20) second and the # (0x23) third.
TEST(InputScript, TypeKeepsHashesAndSpaces) {
  std::deque<InputStep> steps;
  std::string error;
  ASSERT_TRUE(pc::parseInputScript("type a #b", steps, error)) << error;
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].key, 0x3920);
  EXPECT_EQ(steps[2].key, 0x0423);
}

TEST(InputScript, BadLinesAreReportedWithTheirNumberAndNothingIsQueued) {
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside the fourth script; as a plain literal the string would
  // end there and read "key a".
  const std::string bad[] = {"key\n",          "key Nope\n",    "key 0x0\n",    "key a\0b\n"s,
                             "move 1\n",       "press thumb\n", "idle -1\n",    "idle\n",
                             "idle 1000001\n", "wait 1.5\n",    "settle now\n", "jump 1 2\n"};
  for (const std::string& script : bad) {
    std::deque<InputStep> steps;
    std::string error;
    EXPECT_FALSE(pc::parseInputScript("idle 1\n" + script, steps, error)) << script;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    EXPECT_TRUE(steps.empty());
  }
}

}  // namespace
