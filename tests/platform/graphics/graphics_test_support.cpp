/*
 * Resets the headless machine before entering graphics mode on it, so a test starts with nothing
 * left by the one before.
 */
#include "tests/platform/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"

namespace graphics_test {

void startGraphics() {
  pc::headless::reset();
  int16_t driver = DETECT, mode = 0;
  initgraph(&driver, &mode, PCSUITE_BGI_DIR);
  // A failure here ends only this helper; the calling test runs on.
  ASSERT_EQ(graphresult(), grOk);
}

const pc::Framebuffer& framebuffer() { return pc::Machine::get().framebuffer(); }

}  // namespace graphics_test
