/*
 * Calls the mouse driver as a DOS program does, with a function number in AX, and checks the
 * registers it leaves. The functions used are 0 reset, 1 show, 2 hide, 3 status, 4 set position,
 * and 5 and 6 for the press and release counts. Pointer input comes through the headless controls,
 * except in the last test, which installs a back end of its own.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"
#include "platform/pc_memory.h"

namespace {

pc::MouseRegisters call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::MouseRegisters r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::mouseInterrupt(r);
  return r;
}

TEST(MouseDriver, VectorAndResetTellWhetherADriverIsInstalled) {
  for (bool installed : {true, false}) {
    pc::headless::reset({.mouseInstalled = installed});
    uint16_t seg = 0, off = 0;
    pc::getInterruptVector(0x33, seg, off);
    EXPECT_EQ(seg != 0 || off != 0, installed);
    if (installed) {
      // 0xCF is the IRET instruction: a vector that points at a bare IRET tells a program there is
      // no driver.
      EXPECT_NE(*pc::farPointer(seg, off), 0xCF);
    }
    EXPECT_EQ(call(0).ax, installed ? 0xFFFF : 0);
  }
}

TEST(MouseDriver, CountersCountAndResetOnQuery) {
  pc::headless::reset();
  call(0);
  pc::headless::mouseMove(3, 2);
  pc::headless::mousePress(0);
  pc::headless::mouseRelease(0);
  pc::headless::mousePress(0);
  // Cell (3, 2) is reported in steps of 8 as (24, 16), and the second press has no release yet, so
  // the left button is still down.
  const auto status = call(3);
  EXPECT_EQ(status.bx, 1);
  EXPECT_EQ(status.cx, 24);
  EXPECT_EQ(status.dx, 16);
  EXPECT_EQ(call(5, 0).bx, 2);
  EXPECT_EQ(call(5, 0).bx, 0);
  EXPECT_EQ(call(6, 0).bx, 1);
  EXPECT_EQ(call(6, 1).bx, 0);
}

TEST(MouseDriver, SetPositionIsClampedToTheScreen) {
  pc::headless::reset();
  call(0);
  // -5 travels as 0xFFFB; only a driver that reads it as signed clamps it to 0 and not to the
  // bottom of the screen.
  call(4, 0, 2000, static_cast<uint16_t>(-5));
  const auto status = call(3);
  EXPECT_EQ(status.cx, 639);
  EXPECT_EQ(status.dx, 0);
}

TEST(MouseDriver, ShowHideNestAndTheCursorIsNeverInVideoMemory) {
  pc::headless::reset();
  call(0);
  // The driver's counter starts at -1 and the cursor shows at 0. These calls take it through 0,
  // -1, -2, -1, 0, 0, and the hide after them brings it to -1.
  call(1);
  call(2);
  call(2);
  call(1);
  call(1);  // back to 0 only after as many shows as hides
  call(1);  // a show beyond 0 does not count
  call(2);
  // The odd byte at offset 1 is the attribute of the top-left cell, the one the pointer is then
  // moved to.
  const uint8_t before = pc::farPointer(0xB800, 1)[0];
  call(1);
  pc::headless::mouseMove(0, 0);
  EXPECT_EQ(pc::farPointer(0xB800, 1)[0], before);
  const std::string dump = pc::headless::presentedDump();
  EXPECT_EQ(dump.substr(dump.find("\n\n") + 2, 2), "07");
}

// A terminal whose first report is a press, with no motion before it (a touch screen,
// button-event tracking): it comes only while the machine waits on the input.
class PressWhileWaitingBackend : public pc::HeadlessBackend {
 public:
  PressWhileWaitingBackend() : HeadlessBackend(pc::HeadlessSetup{}) {}
  pc::InputStatus readInput(int timeoutMs, std::vector<pc::InputEvent>& events) override {
    if (timeoutMs != 0 && !pressed_) {
      pc::PointerReport press{.column = 15, .row = 5, .action = pc::PointerReport::Press};
      events.push_back(pc::InputEvent::ofPointer(press));
      pressed_ = true;
    }
    return pc::InputStatus::Open;
  }

 private:
  bool pressed_ = false;
};

TEST(MouseDriver, APressComesWithItsOwnPositionWhateverThePointerDidBefore) {
  pc::Machine::install(std::make_unique<PressWhileWaitingBackend>(), {});
  call(0);
  call(4);  // the pointer at (0, 0), as a program's mouse start-up leaves it
  // The press comes only once the machine waits, not at a mere look, so the program gets many
  // polls; the bound makes a lost press a failure and not an endless loop.
  for (int poll = 0; poll < 1000; ++poll) {
    // The status is read before the press count: a press that arrived between the two calls would
    // show in the count with bx still 0.
    const pc::MouseRegisters status = call(3);
    if (call(5, 0).bx == 0) continue;
    EXPECT_EQ(status.bx, 1) << "the press is in the same poll's status";
    EXPECT_EQ(status.cx, 15 * 8);
    EXPECT_EQ(status.dx, 5 * 8);
    return;
  }
  FAIL() << "the press never came";
}

}  // namespace
