#include "platform/picture/sixel_encoder.h"

#include <algorithm>
#include <numeric>

#include "platform/picture/sixel_writer.h"

namespace pc {
namespace {

constexpr int kBand = SixelWriter::kBandRows;

}  // namespace

PixelRect SixelEncoder::imageArea(const PictureLayout& layout, const PixelRect& region) {
  const int cellHeight = layout.cellsKnown() ? layout.cellHeight : layout.height;
  // Whole bands that also end a cell row: as many rows as both divide.
  const int step = std::lcm(kBand, cellHeight);
  int top = region.top;
  int end = top + (region.bottom - top + step) / step * step;
  if (end >= layout.height) {
    // The layout's height is whole bands, so the top row at worst ends with the picture.
    end = layout.height;
    while (top > 0 && (end - top) % kBand != 0) top -= cellHeight;
    top = std::max(top, 0);
  }
  return {region.left, top, region.right, end - 1};
}

bool SixelEncoder::encode(const PictureTracker& picture, const std::vector<PixelRect>& regions, std::string& out) {
  const PictureLayout& layout = picture.layout();
  SixelWriter writer(out);
  for (const PixelRect& region : regions) {
    const PixelRect area = imageArea(layout, region);
    const int row = layout.cellsKnown() ? area.top / layout.cellHeight : 0;
    const int column = layout.cellsKnown() ? area.left / layout.cellWidth : 0;
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
    writer.begin(area.right - area.left + 1, area.bottom - area.top + 1);
    for (int top = area.top; top <= area.bottom; top += kBand) {
      picture.render({area.left, top, area.right, top + kBand - 1}, band_);
      writer.band(band_.data());
    }
    writer.end();
  }
  return true;
}

}  // namespace pc
