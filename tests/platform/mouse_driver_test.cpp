#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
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
  call(4, 0, 2000, static_cast<uint16_t>(-5));
  const auto status = call(3);
  EXPECT_EQ(status.cx, 639);
  EXPECT_EQ(status.dx, 0);
}

TEST(MouseDriver, ShowHideNestAndTheCursorIsNeverInVideoMemory) {
  pc::headless::reset();
  call(0);
  call(1);
  call(2);
  call(2);
  call(1);
  call(1);  // back to 0 only after as many shows as hides
  call(1);  // a show beyond 0 does not count
  call(2);
  const uint8_t before = pc::farPointer(0xB800, 1)[0];
  call(1);
  pc::headless::mouseMove(0, 0);
  EXPECT_EQ(pc::farPointer(0xB800, 1)[0], before);
  const std::string dump = pc::headless::presentedDump();
  EXPECT_EQ(dump.substr(dump.find("\n\n") + 2, 2), "07");
}

}  // namespace
