#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/graphics/framebuffer.h"

namespace fuzz {

// Whether two pictures of the framebuffer agree on every pixel outside the inclusive
// rectangle, compared a row segment at a time.
inline bool samePixelsOutside(const uint8_t* before, const uint8_t* now, const pc::PixelRect& inside) {
  constexpr int w = pc::Framebuffer::kWidth;
  constexpr int h = pc::Framebuffer::kHeight;
  const int top = std::clamp(inside.top, 0, h);
  const int bottom = std::clamp(inside.bottom + 1, top, h);
  const int left = std::clamp(inside.left, 0, w);
  const int right = std::clamp(inside.right + 1, left, w);
  const auto same = [&](int from, int count) { return std::memcmp(before + from, now + from, count) == 0; };
  if (!same(0, top * w) || !same(bottom * w, (h - bottom) * w)) return false;
  for (int y = top; y < bottom; ++y) {
    if (!same(y * w, left) || !same(y * w + right, w - right)) return false;
  }
  return true;
}

}  // namespace fuzz
