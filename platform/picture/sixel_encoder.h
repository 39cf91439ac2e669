#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/picture/picture_encoder.h"
#include "platform/picture/picture_tracker.h"

namespace pc {

// Regions of the picture as sixel images, each placed at its cell by a cursor move from
// the terminal's top left. Terminals draw sixels in bands of six pixel rows, and some
// blank what an image leaves of its last band or of its last text row, so every image
// is whole bands that end a text row too: a region takes the real pixels below it to
// fill them (what the terminal shows there, or what a later image of this frame
// overwrites), and one that would run past the picture's end starts as many cell rows
// higher as it takes to end with the picture. Images are written a band at a time,
// straight from the tracker.
class SixelEncoder : public PictureEncoder {
 public:
  // The terminal's cells, where it says them; else only whole pictures at its top left.
  int gridWidth(const PictureLayout& layout) const override { return layout.cellWidth; }
  int gridHeight(const PictureLayout& layout) const override { return layout.cellHeight; }
  bool encode(const PictureTracker& picture, const std::vector<PixelRect>& regions, std::string& out) override;
  // Sixels are text cells' contents: erasing the screen takes them.
  std::string clear() const override { return "\x1b[H\x1b[2J"; }

  // The picture pixels the image of region covers; region's top is on a cell row.
  static PixelRect imageArea(const PictureLayout& layout, const PixelRect& region);

 private:
  std::vector<uint8_t> band_;
};

}  // namespace pc
