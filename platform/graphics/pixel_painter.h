#pragma once
#include <array>
#include <cstdint>

#include "platform/graphics/framebuffer.h"

namespace pc {

// How a drawn pixel combines with the one on the screen.
enum class PixelOp : uint8_t { Copy, Xor, Or, And, Not };

// An 8 x 8 fill pattern, one byte a row, bit 7 leftmost: set bits take the fill
// colour, clear bits the background colour 0. Aligned to the screen, not the shape.
using FillPattern = std::array<uint8_t, 8>;

struct Pen {
  uint8_t colour = 15;
  uint16_t pattern = 0xFFFF;  // bit 15 first, repeated along each line
  bool thick = false;         // three pixels wide
  PixelOp op = PixelOp::Copy;
};

// Draws on the framebuffer in screen coordinates, never outside the clip rectangle.
class PixelPainter {
 public:
  PixelPainter(Framebuffer& framebuffer, const PixelRect& clip);

  void plot(int x, int y, uint8_t colour, PixelOp op);
  // Every pixel of the line once, the pattern starting at (x1, y1).
  void line(int x1, int y1, int x2, int y2, const Pen& pen);
  // The outline through both corners, each pixel once, so exclusive-or drawing twice restores.
  void rectangle(int left, int top, int right, int bottom, const Pen& pen);
  void bar(int left, int top, int right, int bottom, uint8_t colour, const FillPattern& pattern);
  // Fills the 4-connected region around (x, y) of pixels that are not `border`.
  void floodFill(int x, int y, uint8_t border, uint8_t colour, const FillPattern& pattern);

 private:
  void dot(int x, int y, bool alongX, const Pen& pen);

  Framebuffer& framebuffer_;
  PixelRect clip_;
};

}  // namespace pc
