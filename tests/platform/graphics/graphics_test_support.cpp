#include "graphics_test_support.h"

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"

namespace graphics_test {

void startGraphics() {
  pc::headless::reset();
  int16_t driver = DETECT, mode = 0;
  initgraph(&driver, &mode, PCSUITE_BGI_DIR);
  ASSERT_EQ(graphresult(), grOk);
}

const pc::Framebuffer& framebuffer() { return pc::Machine::get().framebuffer(); }

std::vector<uint8_t> snapshot() {
  const uint8_t* p = framebuffer().pixels();
  return {p, p + pc::Framebuffer::kWidth * pc::Framebuffer::kHeight};
}

int countColour(int left, int top, int right, int bottom, uint8_t c) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += framebuffer().pixel(x, y) == c;
  return n;
}

pc::PixelRect inkBounds() {
  pc::PixelRect ink;
  for (int y = 0; y < pc::Framebuffer::kHeight; ++y)
    for (int x = 0; x < pc::Framebuffer::kWidth; ++x)
      if (framebuffer().pixel(x, y) != 0) ink = ink.unite({x, y, x, y});
  return ink;
}

}  // namespace graphics_test
