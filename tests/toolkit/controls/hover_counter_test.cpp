#include "toolkit/controls/hover_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/controls/controls_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// Counts the idle codes it is given, whether or not it counts them itself.
class ProbedCounter : public HoverCounter {
 public:
  void onIdle(Event* e) override {
    ++idles;
    HoverCounter::onIdle(e);
  }
  int idles = 0;
};

// The counter's frame at (22, 12), 8 x 3; its client (23, 13), 6 x 1.
class HoverCounterTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    open();
  }

  void open() {
    counter = new ProbedCounter;
    counter->insert(desktop, 22, 12);
  }

  std::string line() const { return rowText(13, 23, 6); }

  // Passes until the counter has taken n more idle codes.
  bool idlePasses(int n) {
    const int goal = counter->idles + n;
    return passUntil(desktop->children, [&] { return counter->idles >= goal; });
  }

  ProbedCounter* counter = nullptr;
};

TEST_F(HoverCounterTest, ThePointerAloneMakesItTheTargetAndTakesItAway) {
  script("move 25 13\n");
  passUntilScriptDone(desktop->children);
  EXPECT_EQ(theEvent.target, counter);
  EXPECT_EQ(rowText(12, 22, 8), "╔┤◘├═══╗") << "active";
  script("move 50 20\n");
  passUntilScriptDone(desktop->children);
  EXPECT_EQ(theEvent.target, nullptr);
  EXPECT_EQ(rowText(12, 22, 8), "┌┤◘├───┐");
}

TEST_F(HoverCounterTest, CountsTheIdlePassesWhileThePointerIsOverTheClient) {
  script("move 25 13\n");
  ASSERT_TRUE(passUntil(desktop->children, [&] { return counter->count > 0; }));
  for (const char* shown : {"1     ", "2     ", "3     "}) {
    EXPECT_EQ(line(), shown);
    ASSERT_TRUE(idlePasses(1));
  }
  EXPECT_EQ(counter->count, counter->idles) << "every idle pass over the client counts";
}

TEST_F(HoverCounterTest, OnTheFrameItIsTheTargetButDoesNotCount) {
  script("move 22 13\n");
  ASSERT_TRUE(passUntil(desktop->children, [&] { return theEvent.target == counter; }));
  ASSERT_TRUE(idlePasses(5));
  EXPECT_EQ(counter->count, 0);
  EXPECT_EQ(line(), "      ");
}

TEST_F(HoverCounterTest, LeavingStopsTheCount) {
  script("move 25 13\nidle 20\nmove 40 20\n");
  passUntilScriptDone(desktop->children);
  const int16_t reached = counter->count;
  EXPECT_GT(reached, 0);
  script("idle 20\n");
  passUntilScriptDone(desktop->children);
  EXPECT_EQ(counter->count, reached);
}

TEST_F(HoverCounterTest, WrapsAt16BitsAndWritesOverThePreviousNumber) {
  struct Step {
    int start;  // the count before the step; -1: as the last step left it
    const char* shown;
  };
  const Step steps[] = {
      {32766, "32767 "}, {-1, "-32768"}, {-1, "-32767"}, {9, "102767"}, {-11, "-10767"}, {-1, "-90767"},
  };
  Event over{nullptr, EVENT_IDLE, 0, 25, 13};
  for (const Step& s : steps) {
    if (s.start != -1) counter->count = static_cast<int16_t>(s.start);
    counter->onIdle(&over);
    EXPECT_EQ(line(), s.shown) << "after " << s.start;
  }
}

TEST_F(HoverCounterTest, WithoutAMouseDriverItNeverCounts) {
  restart({.mouseInstalled = false});
  open();
  // Tab selects it, and the same key pass takes it away again: the counter gives
  // up the target on every leave code, and a key pass sends one to the target.
  script("key Tab\n");
  passUntilScriptDone(desktop->children);
  EXPECT_EQ(theEvent.target, nullptr);

  // Made the target directly it gets the idle codes, but the event's mouse position
  // stays (0, 0), outside its client.
  counter->setTarget(&theEvent);
  ASSERT_TRUE(idlePasses(10));
  EXPECT_EQ(counter->count, 0);
  EXPECT_EQ(line(), "      ");
}

}  // namespace
}  // namespace test
