// The driver's text cursor where the back end cannot know the pointer's place at start
// (a page, where the mouse may be anywhere): not drawn until the pointer first reports.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace {

class PointerBackend : public pc::Backend {
 public:
  explicit PointerBackend(bool knowsPlace) : knowsPlace_(knowsPlace) {}

  void report(int column, int row) {
    pc::PointerReport pointer;
    pointer.column = static_cast<int16_t>(column);
    pointer.row = static_cast<int16_t>(row);
    pending_ = pc::InputEvent::ofPointer(pointer);
  }

  void start() override {}
  bool hasPointingDevice() const override { return true; }
  bool knowsPointerAtStart() const override { return knowsPlace_; }
  bool echoesConsoleText() const override { return false; }
  int64_t nowMs() const override { return 0; }
  pc::InputStatus readInput(int, std::vector<pc::InputEvent>& events) override {
    if (pending_) events.push_back(*pending_);
    pending_.reset();
    return pc::InputStatus::Open;
  }
  void presentText(const pc::TextScreen&) override {}
  void bell() override {}
  void finish(const pc::TextScreen&) override {}

 private:
  bool knowsPlace_;
  std::optional<pc::InputEvent> pending_;
};

void callDriver(uint16_t function) {
  pc::MouseRegisters regs;
  regs.ax = function;
  pc::mouseInterrupt(regs);
}

// The cell of the shown text cursor after the driver's reset and show, before and after
// the pointer reports from (12, 7).
std::vector<std::pair<int, int>> cursorCells(bool knowsPlace) {
  auto owned = std::make_unique<PointerBackend>(knowsPlace);
  PointerBackend* backend = owned.get();
  pc::Machine& machine = pc::Machine::install(std::move(owned), {});
  callDriver(0);  // reset
  callDriver(1);  // show the cursor
  callDriver(3);  // a position query reads the input
  std::vector<std::pair<int, int>> cells;
  pc::TextScreen screen = machine.textScreen();
  cells.emplace_back(screen.mouseColumn, screen.mouseRow);
  backend->report(12, 7);
  callDriver(3);
  screen = machine.textScreen();
  cells.emplace_back(screen.mouseColumn, screen.mouseRow);
  return cells;
}

TEST(PointerPlaceTest, CursorWaitsForThePointersFirstReportWhereItsPlaceIsUnknown) {
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(cursorCells(false), (Cells{{-1, -1}, {12, 7}}));
  EXPECT_EQ(cursorCells(true), (Cells{{40, 12}, {12, 7}})) << "elsewhere the reset puts it mid-screen";
}

}  // namespace
