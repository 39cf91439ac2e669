// A gesture that reaches a slow program in one read (over SSH, through tmux, with the
// program descheduled on a busy machine) must do what it does at a hand's pace: the
// toolkit's press handling, drag and resize loops and close box each see every step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"
#include "tests/toolkit/core/toolkit_fixture.h"
#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// Hands the whole gesture to the first read, and lets 50 ms pass at every look at its
// clock, as for a program the scheduler keeps setting aside. Waits find nothing more.
class SlowBurstBackend : public pc::Backend {
 public:
  explicit SlowBurstBackend(std::vector<pc::InputEvent> burst) : burst_(std::move(burst)) {}

  void start() override {}
  bool hasPointingDevice() const override { return true; }
  bool echoesConsoleText() const override { return false; }
  int64_t nowMs() const override { return clockMs_ += 50; }
  pc::InputStatus readInput(int, std::vector<pc::InputEvent>& events) override {
    events.insert(events.end(), burst_.begin(), burst_.end());
    burst_.clear();
    return pc::InputStatus::Open;
  }
  pc::InputStatus delay(unsigned ms, std::vector<pc::InputEvent>&) override {
    clockMs_ += ms;
    return pc::InputStatus::Open;
  }
  void presentText(const pc::TextScreen&) override {}
  void bell() override {}
  void finish(const pc::TextScreen&) override {}

 private:
  std::vector<pc::InputEvent> burst_;
  mutable int64_t clockMs_ = 0;
};

pc::InputEvent moveTo(int column, int row) {
  pc::PointerReport report;
  report.place = pc::PointerReport::Cell;
  report.column = static_cast<int16_t>(column);
  report.row = static_cast<int16_t>(row);
  return pc::InputEvent::ofPointer(report);
}

pc::InputEvent left(pc::PointerReport::Action action) {
  pc::PointerReport report;
  report.place = pc::PointerReport::Current;
  report.action = action;
  return pc::InputEvent::ofPointer(report);
}

std::vector<pc::InputEvent> drag(int fromColumn, int fromRow, int toColumn, int toRow) {
  return {moveTo(fromColumn, fromRow), left(pc::PointerReport::Press), moveTo(toColumn, toRow),
          left(pc::PointerReport::Release)};
}

std::vector<pc::InputEvent> click(int column, int row) {
  return {moveTo(column, row), left(pc::PointerReport::Press), left(pc::PointerReport::Release)};
}

// Back: frame 2..53 x 2..18; front: frame 50..71 x 5..16, over Back's right edge, with
// its close box at column 52 of row 5; the front panel is the target, as at start-up.
class PointerBurstTest : public ::testing::Test {
 protected:
  void start(std::vector<pc::InputEvent> burst) {
    pc::Machine::install(std::make_unique<SlowBurstBackend>(std::move(burst)), {});
    toolkitStart(2, colorSchemes[1]);
    back = open(2, 2, 50, 15);
    front = open(50, 5, 20, 10);
    front->setTarget(&theEvent);
  }
  void TearDown() override { toolkitEnd(); }

  Panel* open(int16_t x, int16_t y, int16_t w, int16_t h) {
    auto* panel = new Panel(0x11, kPanelFlags, colorSchemes[2]);
    panel->resize(w, h);
    panel->insert(desktop, x, y);
    return panel;
  }

  // The main loop's passes, long after the last step was read.
  void run() {
    for (int pass = 0; pass < 1000; ++pass) {
      desktop->children->poll(&theEvent);
      theEvent.code = theEvent.next;
    }
    ASSERT_FALSE(pc::Machine::get().inputPending());
  }

  Panel* back = nullptr;
  Panel* front = nullptr;
};

TEST_F(PointerBurstTest, ADragByTheFrameMovesThePanel) {
  start(drag(60, 5, 55, 8));
  run();
  EXPECT_EQ(frameOf(front), "45,8 22x12");
}

TEST_F(PointerBurstTest, ADragByTheCornerResizesThePanel) {
  start(drag(71, 16, 75, 20));
  run();
  EXPECT_EQ(frameOf(front), "50,5 26x16");
}

// The button is still down when the pointer reaches the panel behind, which takes it.
TEST_F(PointerBurstTest, APressDraggedOntoAnotherPanelRaisesIt) {
  start(drag(60, 10, 40, 10));
  run();
  EXPECT_EQ(desktop->children->top, back);
  EXPECT_EQ(theEvent.target, back);
}

// The button is still down when the closed panel uncovers the one behind, which takes it.
TEST_F(PointerBurstTest, AClickOnTheCloseBoxClosesThePanelAndSelectsTheOneBehind) {
  start(click(52, 5));
  run();
  EXPECT_FALSE(front->visible);
  EXPECT_EQ(theEvent.target, back);
  EXPECT_EQ(back->active, 1);
}

}  // namespace
}  // namespace test
