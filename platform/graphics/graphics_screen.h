#pragma once
#include <array>
#include <cstdint>

#include "platform/graphics/framebuffer.h"

namespace pc {

// The mouse driver's graphics cursor as presentation draws it: the 16 x 16 masks with
// their hot spot placed on the pointer. Each pixel under the cursor becomes
// (pixel AND screen bit) XOR cursor bit, the bits widened to all four colour planes.
struct GraphicsCursor {
  bool shown = false;
  int x = 0;  // pointer position, pixels
  int y = 0;
  int hotX = 0;
  int hotY = 0;
  std::array<uint16_t, 16> screenMask{};
  std::array<uint16_t, 16> cursorMask{};

  // The screen pixels the cursor covers (empty when it is not shown).
  PixelRect area() const;
  // What the pixel at screen (px, py) inside area() shows when it holds `under`.
  uint8_t composite(int px, int py, uint8_t under) const;
  bool operator==(const GraphicsCursor&) const = default;
};

// What a back end shows of the graphics side. The cursor is composited at presentation
// only: it is never written into the framebuffer.
struct GraphicsScreen {
  const Framebuffer* framebuffer = nullptr;
  PixelRect damage;  // framebuffer pixels changed since the previous presentation
  GraphicsCursor cursor;
};

// The default 16-colour palette as 0xRRGGBB.
extern const std::array<uint32_t, 16> kGraphicsPalette;

}  // namespace pc
