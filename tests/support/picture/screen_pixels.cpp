/*
 * Answers questions about the headless machine's screen as it is at the moment of the call.
 * Whole-screen searches copy the framebuffer and scan the copy, while a single pixel is read in
 * place.
 */
#include "tests/support/picture/screen_pixels.h"

#include "platform/machine.h"

namespace test {
namespace {

const pc::Framebuffer& framebuffer() { return pc::Machine::get().framebuffer(); }

}  // namespace

Pixels screenPixels() {
  const uint8_t* p = framebuffer().pixels();
  return {p, p + pc::Framebuffer::kWidth * pc::Framebuffer::kHeight};
}

uint8_t pixelAt(int x, int y) { return framebuffer().pixel(x, y); }

int countColour(int left, int top, int right, int bottom, uint8_t colour) {
  return countColour(screenPixels(), left, top, right, bottom, colour);
}

std::string colourBounds(int left, int top, int right, int bottom, uint8_t colour) {
  return colourBounds(screenPixels(), left, top, right, bottom, colour);
}

pc::PixelRect inkBounds() {
  const Pixels pixels = screenPixels();
  pc::PixelRect ink;
  // Corners are inclusive, so one pixel is {x, y, x, y}; uniting (3, 5) with (7, 2) gives 3,2 to
  // 7,5.
  for (int y = 0; y < pc::Framebuffer::kHeight; ++y)
    for (int x = 0; x < pc::Framebuffer::kWidth; ++x)
      if (pixels[y * pc::Framebuffer::kWidth + x] != 0) ink = ink.unite({x, y, x, y});
  return ink;
}

}  // namespace test
