/*
 * Turns regions of the picture into one string of cursor moves and sixel images. encode() cuts
 * each region into strips, and for each strip appendImage() writes the cursor address, has the
 * picture rendered into pixels_ and runs libsixel, which hands its output to collect() to append
 * behind that address. The libsixel objects and both buffers belong to the encoder and are reused
 * from call to call.
 */
#include "platform/terminal/sixel_encoder.h"

#include <sixel/sixel.h>

#include <algorithm>
#include <array>

#include "platform/graphics/graphics_screen.h"

namespace pc {

SixelEncoder::SixelEncoder() {
  // libsixel keeps this pointer for collect(), so the encoder must stay at one address.
  sixel_output_new(&output_, &SixelEncoder::collect, this, nullptr);
  sixel_dither_new(&dither_, static_cast<int>(kGraphicsPalette.size()), nullptr);
  std::array<unsigned char, 3 * kGraphicsPalette.size()> palette{};
  // Each colour becomes three bytes, red first, the casts keeping the low eight bits: 0xAA5500
  // gives AA, 55, 00.
  for (size_t i = 0; i < kGraphicsPalette.size(); ++i) {
    palette[3 * i] = static_cast<unsigned char>(kGraphicsPalette[i] >> 16);
    palette[3 * i + 1] = static_cast<unsigned char>(kGraphicsPalette[i] >> 8);
    palette[3 * i + 2] = static_cast<unsigned char>(kGraphicsPalette[i]);
  }
  sixel_dither_set_palette(dither_, palette.data());
  sixel_dither_set_pixelformat(dither_, SIXEL_PIXELFORMAT_PAL8);
}

SixelEncoder::~SixelEncoder() {
  sixel_dither_unref(dither_);
  sixel_output_unref(output_);
}

int SixelEncoder::collect(char* data, int size, void* self) {
  static_cast<SixelEncoder*>(self)->bytes_.append(data, static_cast<size_t>(size));
  return size;
}

// A tall region goes as strips of whole cell rows, so that no buffer holds the whole
// picture; where the cells are unknown it can only be one image at the top left.
std::string SixelEncoder::encode(const PictureTracker& picture, const std::vector<PixelRect>& regions) {
  const PictureLayout& layout = picture.layout();
  // Cells 20 pixels high give 96 / 20 = 4 rows, strips of 80; cells taller than 96 still give one
  // row.
  const int stripRows =
      layout.cellsKnown() ? std::max(1, kStripPixels / layout.cellHeight) * layout.cellHeight : layout.height;
  bytes_.clear();
  for (const PixelRect& region : regions)
    for (int top = region.top; top <= region.bottom; top += stripRows)
      appendImage(picture, {region.left, top, region.right, std::min(top + stripRows - 1, region.bottom)});
  return bytes_;
}

void SixelEncoder::appendImage(const PictureTracker& picture, const PixelRect& region) {
  const PictureLayout& layout = picture.layout();
  // Terminal addresses count from 1: top 80 with cells 20 high is row 4, sent as 5.
  const int row = layout.cellsKnown() ? region.top / layout.cellHeight : 0;
  const int column = layout.cellsKnown() ? region.left / layout.cellWidth : 0;
  bytes_ += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  picture.render(region, pixels_);
  // The region's edges are inclusive, hence the + 1.
  sixel_encode(pixels_.data(), region.right - region.left + 1, region.bottom - region.top + 1, 8, dither_, output_);
}

}  // namespace pc
