/*
 * Checks a button that runs a callback when it is chosen: its frame and shadow, its text and the
 * ways to choose it. The callback appends the button and the event it is given to a shared list,
 * which the tests then inspect. Every test starts with that list emptied and a new button on the
 * desktop.
 */
#include "toolkit/controls/message_button.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/controls/controls_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

struct Choice {
  MessageButton* button;
  Event* event;
};
// Lives outside the fixture because the action is a plain function with no access to the test
// object, so SetUp has to empty it.
std::vector<Choice> choices;

void record(MessageButton& button, Event& e) { choices.push_back({&button, &e}); }

// "Exit" with its frame at (10, 5): client (11, 6) 6 x 1.
class MessageButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    choices.clear();
    button = new MessageButton("Exit", appPalette, record);
    button->insert(desktop, 10, 5);
  }

  MessageButton* button = nullptr;
};

TEST_F(MessageButtonTest, TheTextSitsInsideAOneLineFrameWithABlankEachSide) {
  EXPECT_EQ(clientOf(button), "11,6 6x1");
  EXPECT_EQ(rowText(5, 10, 8), "┌──────┐") << "no close box";
  EXPECT_EQ(rowText(6, 10, 8), "│ Exit │");
  EXPECT_EQ(rowText(7, 10, 8), "└──────┘");
  EXPECT_EQ(attrRun(11, 8, 9), uniform("08", 9)) << "shadow below";
  EXPECT_EQ(attrRun(18, 6, 2), "08 08") << "shadow beside";
  button->setTarget(&theEvent);
  EXPECT_EQ(rowText(5, 10, 8), "╔══════╗") << "highlighted while active";
}

TEST_F(MessageButtonTest, KeepsItsOwnCopyOfTheText) {
  char text[] = "Message Button";
  MessageButton copy(text, appPalette, record);
  std::strcpy(text, "Overwritten");
  EXPECT_EQ(copy.text, "Message Button");
  // Fourteen characters plus a blank on each side give 16.
  EXPECT_EQ(copy.window->client()->width(), 16);
}

TEST_F(MessageButtonTest, EnterOnTheTargetRunsTheActionWithTheButtonAndTheEvent) {
  button->setTarget(&theEvent);
  pc::headless::pushKey(static_cast<uint16_t>(KEY_ENTER));
  // The first pass only reads the key; the second dispatches it.
  pass(desktop->children);
  pass(desktop->children);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].button, button);
  EXPECT_EQ(choices[0].event, &theEvent);
}

TEST_F(MessageButtonTest, AClickRunsTheAction) {
  script("click left 13 6\n");
  passUntilScriptDone(desktop->children);
  EXPECT_EQ(choices.size(), 1u);
}

TEST_F(MessageButtonTest, ReleasedOverWhileInactiveItRunsNothingAndGivesUpTheTarget) {
  // Assigned directly, not through setTarget, so the button holds the target without being active.
  theEvent.target = button;
  theEvent.code = MOUSE_LUP;
  button->dispatch(&theEvent);
  EXPECT_TRUE(choices.empty());
  EXPECT_EQ(theEvent.target, nullptr);
}

}  // namespace
}  // namespace test
