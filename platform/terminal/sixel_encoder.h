#pragma once
#include <string>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/terminal/picture_encoder.h"
#include "platform/terminal/picture_tracker.h"

struct sixel_output;
struct sixel_dither;

namespace pc {

// Regions of the picture as sixel images (libsixel, the 16-colour palette, every pixel
// drawn), each placed at its cell by a cursor move from the terminal's top left.
class SixelEncoder : public PictureEncoder {
 public:
  SixelEncoder();
  ~SixelEncoder() override;
  SixelEncoder(const SixelEncoder&) = delete;
  SixelEncoder& operator=(const SixelEncoder&) = delete;

  // The terminal's cells, where it says them; else only whole pictures at its top left.
  int gridWidth(const PictureLayout& layout) const override { return layout.cellWidth; }
  int gridHeight(const PictureLayout& layout) const override { return layout.cellHeight; }
  std::string encode(const PictureTracker& picture, const std::vector<PixelRect>& regions) override;
  // Sixels are text cells' contents: erasing the screen takes them.
  std::string clear() const override { return "\x1b[H\x1b[2J"; }

 private:
  // Strips of about this many pixel rows: a tenth of the screen's buffer.
  static constexpr int kStripPixels = 96;

  static int collect(char* data, int size, void* self);
  void appendImage(const PictureTracker& picture, const PixelRect& region);

  sixel_output* output_ = nullptr;
  sixel_dither* dither_ = nullptr;
  std::string bytes_;
  std::vector<uint8_t> pixels_;
};

}  // namespace pc
