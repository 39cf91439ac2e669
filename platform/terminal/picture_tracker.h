#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/picture_layout.h"

namespace pc {

// What a picture terminal shows of the graphics screen: the framebuffer with the
// driver's cursor drawn in, kept at screen size, and which parts of the scaled picture
// must be sent again. Changes are gathered by cell rows (the grid) and widened to whole
// grid cells, so each region can be placed with a cursor move; when most of the picture
// changed, the whole picture is one region.
class PictureTracker {
 public:
  PictureTracker();

  const PictureLayout& layout() const { return layout_; }
  // The picture's pixels in region (picture pixels), colour numbers row by row.
  void render(const PixelRect& region, std::vector<uint8_t>& pixels) const;

  // A new layout (or grid: gridWidth x gridHeight picture pixels, 0 for the whole
  // picture): everything is sent again.
  void setLayout(const PictureLayout& layout, int gridWidth, int gridHeight);
  // The terminal lost what it showed: everything is sent again.
  void invalidate() { unsent_ = true; }
  // Takes the screen; returns the regions of the picture that differ from what was sent.
  std::vector<PixelRect> update(const GraphicsScreen& screen);

 private:
  // Screen columns [left, right] of row y that changed; empty when right < left.
  struct Span {
    int left = Framebuffer::kWidth;
    int right = -1;
  };
  uint8_t shownPixel(int x, int y) const;
  void compose(const GraphicsScreen& screen, const PixelRect& area);
  PixelRect regionOfBand(int top, int bottom) const;
  std::vector<PixelRect> regions() const;

  PictureLayout layout_;
  int gridWidth_ = 0;
  int gridHeight_ = 0;
  std::vector<uint8_t> shown_;  // screen pixels with the cursor, as last sent: two a byte, the left one low
  std::vector<Span> changed_;   // per screen row, from the latest update
  PixelRect cursorArea_;        // where the cursor was drawn into shown_
  bool unsent_ = true;
};

}  // namespace pc
