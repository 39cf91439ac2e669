#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/picture/picture_layout.h"

namespace pc {

// What a picture terminal shows of the graphics screen (the framebuffer with the
// driver's cursor drawn in), and which parts of the scaled picture must be sent again.
// It keeps no copy of the pixels sent, only a hash of each block of 2 x 16 screen pixels
// (narrow, so that a change widens to the cells it is in and no more), and reads the
// pixels to send from the latest screen, which stays valid until the next update. Changes are gathered by grid rows
// (cell rows, where the encoder places images by cell) and widened to whole grid cells; when most of the picture
// changed, the whole picture is one region.
class PictureTracker {
 public:
  static constexpr int kBlockWidth = 2;
  static constexpr int kBlockHeight = 16;

  PictureTracker();

  const PictureLayout& layout() const { return layout_; }
  // The picture's pixels in region (picture pixels), colour numbers row by row, as the
  // screen of the latest update shows them.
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
  uint8_t screenPixel(int x, int y) const;
  uint64_t blockHash(int blockX, int blockY) const;
  void compare(const PixelRect& area);
  PixelRect regionOfBand(int top, int bottom) const;
  std::vector<PixelRect> regions() const;

  PictureLayout layout_;
  int gridWidth_ = 0;
  int gridHeight_ = 0;
  const Framebuffer* framebuffer_ = nullptr;
  GraphicsCursor cursor_;
  PixelRect cursorArea_;        // where the cursor is drawn in the latest screen
  std::vector<uint64_t> sent_;  // per block, row by row: the hash of what was sent
  std::vector<Span> changed_;   // per screen row, from the latest update
  bool unsent_ = true;
};

}  // namespace pc
