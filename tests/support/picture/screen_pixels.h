#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/graphics/framebuffer.h"

// Pictures of the 640 x 480 graphics screen, row by row, and what tests look for in
// them: colour numbers as the framebuffer holds them, or 0xRRGGBB as a window or a
// terminal shows them.
namespace test {

using Pixels = std::vector<uint8_t>;

// The headless machine's framebuffer as it is now, and one of its pixels.
Pixels screenPixels();
uint8_t pixelAt(int x, int y);

// Pixels of the given value inside the inclusive rectangle.
template <typename Pixel>
int countColour(const std::vector<Pixel>& picture, int left, int top, int right, int bottom,
                std::type_identity_t<Pixel> value) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += picture[y * pc::Framebuffer::kWidth + x] == value;
  return n;
}

// The inclusive rectangle holding every pixel of the given value inside the given one, as
// "left,top right,bottom", or "none".
template <typename Pixel>
std::string colourBounds(const std::vector<Pixel>& picture, int left, int top, int right, int bottom,
                         std::type_identity_t<Pixel> value) {
  pc::PixelRect found;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (picture[y * pc::Framebuffer::kWidth + x] == value) found = found.unite({x, y, x, y});
  if (found.empty()) return "none";
  return std::to_string(found.left) + "," + std::to_string(found.top) + " " + std::to_string(found.right) + "," +
         std::to_string(found.bottom);
}

// The first pixel where two pictures differ, as "(x, y): a, expected b" (colour numbers
// in decimal, RGB in hexadecimal), or "none".
template <typename Pixel>
std::string firstDifference(const std::vector<Pixel>& shown, const std::vector<Pixel>& expected) {
  if (shown.size() != expected.size())
    return "sizes " + std::to_string(shown.size()) + " and " + std::to_string(expected.size());
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != expected[i]) {
      const size_t x = i % pc::Framebuffer::kWidth, y = i / pc::Framebuffer::kWidth;
      const auto a = static_cast<unsigned>(shown[i]), b = static_cast<unsigned>(expected[i]);
      char text[80];
      if constexpr (sizeof(Pixel) == 1) {
        std::snprintf(text, sizeof text, "(%zu, %zu): %u, expected %u", x, y, a, b);
      } else {
        std::snprintf(text, sizeof text, "(%zu, %zu): %06X, expected %06X", x, y, a, b);
      }
      return text;
    }
  return "none";
}

// Framebuffer conveniences: the same, on screenPixels().
int countColour(int left, int top, int right, int bottom, uint8_t colour);
std::string colourBounds(int left, int top, int right, int bottom, uint8_t colour);
// The smallest rectangle holding every pixel that is not colour 0; empty if none.
pc::PixelRect inkBounds();

}  // namespace test
