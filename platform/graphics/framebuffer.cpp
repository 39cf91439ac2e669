#include "platform/graphics/framebuffer.h"

#include <algorithm>
#include <cstring>

namespace pc {

PixelRect PixelRect::intersect(const PixelRect& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

PixelRect PixelRect::unite(const PixelRect& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

Framebuffer::Framebuffer() : pixels_(new uint8_t[kWidth * kHeight]()) {}

void Framebuffer::fill(uint8_t colour) {
  std::memset(pixels_.get(), colour, kWidth * kHeight);
  markDamaged(bounds());
}

}  // namespace pc
