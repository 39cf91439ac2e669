#pragma once
#include "platform/graphics/framebuffer.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// Where the 640 x 480 screen sits on a terminal that shows pictures: at the top left,
// scaled by the largest whole step that fits above the last text row (kept free, so an
// image never reaches the bottom and scrolls the screen), or shrunk evenly, aspect kept,
// when even one step does not fit; the height is always a whole number of six-pixel
// sixel bands. Sizes are in terminal pixels.
struct PictureLayout {
  int width = Framebuffer::kWidth;
  int height = Framebuffer::kHeight;
  int cellWidth = 0;  // 0: the terminal's cell size is unknown
  int cellHeight = 0;
  int rows = 0;  // text rows of the terminal; the last shows the notice

  // The terminal's size; when it gives no pixels, cells of the size the terminal had
  // at start (fallbackCellWidth x fallbackCellHeight, 0 when unknown too).
  static PictureLayout fit(const TerminalSize& size, int fallbackCellWidth, int fallbackCellHeight);

  bool shrunk() const { return width < Framebuffer::kWidth; }
  bool cellsKnown() const { return cellWidth > 0 && cellHeight > 0; }
  // The screen pixel a picture pixel shows (nearest below: whole steps repeat pixels,
  // shrinking drops them evenly); also where a pointer on that picture pixel is.
  int sourceX(int x) const { return x * Framebuffer::kWidth / width; }
  int sourceY(int y) const { return y * Framebuffer::kHeight / height; }
  // The first picture pixel at or right of screen column x (x may be kWidth: the end).
  int firstX(int x) const { return (x * width + Framebuffer::kWidth - 1) / Framebuffer::kWidth; }
  int firstY(int y) const { return (y * height + Framebuffer::kHeight - 1) / Framebuffer::kHeight; }
  bool operator==(const PictureLayout&) const = default;
};

}  // namespace pc
