/*
 * Supplies the palette and the cursor arithmetic for presentation: area() gives the pixels to
 * visit, composite() the colour of each.
 */
#include "platform/graphics/graphics_screen.h"

namespace pc {

const std::array<uint32_t, 16> kGraphicsPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

PixelRect GraphicsCursor::area() const {
  if (!shown) return {};
  const int left = x - hotX;
  const int top = y - hotY;
  return PixelRect{left, top, left + 15, top + 15}.intersect(Framebuffer::bounds());
}

uint8_t GraphicsCursor::composite(int px, int py, uint8_t under) const {
  const int row = py - (y - hotY);
  // Bit 15 is the leftmost column. A point outside the cursor's square would index past the masks.
  const int bit = 15 - (px - (x - hotX));
  const bool keep = (screenMask[row] >> bit) & 1;
  const bool flip = (cursorMask[row] >> bit) & 1;
  return static_cast<uint8_t>(((keep ? under : 0) ^ (flip ? 0x0F : 0)) & 0x0F);
}

}  // namespace pc
