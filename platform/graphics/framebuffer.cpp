#include "platform/graphics/framebuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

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

// calloc hands out fresh zero pages without writing them, so they cost no memory until
// drawn on: a text program never pays for its unused graphics screen.
Framebuffer::Framebuffer() : pixels_(static_cast<uint8_t*>(std::calloc(kWidth * kHeight, 1))) {
  if (!pixels_) throw std::bad_alloc();
}

void Framebuffer::fill(uint8_t colour) {
  std::memset(pixels_.get(), colour, kWidth * kHeight);
  markDamaged(bounds());
}

}  // namespace pc
