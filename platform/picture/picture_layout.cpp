/*
 * Works out how large the picture is on a terminal: first the cell size, then a whole scale, or
 * failing that a shrunken size.
 */
#include "platform/picture/picture_layout.h"

#include <algorithm>

#include "platform/picture/sixel_writer.h"

namespace pc {
namespace {

constexpr int kBandRows = SixelWriter::kBandRows;

}  // namespace

PictureLayout PictureLayout::fit(const TerminalSize& size, int fallbackCellWidth, int fallbackCellHeight) {
  PictureLayout layout;
  layout.rows = size.rows;
  if (size.columns <= 0 || size.rows <= 0) return layout;
  layout.cellWidth = size.pixelWidth > 0 ? size.pixelWidth / size.columns : fallbackCellWidth;
  layout.cellHeight = size.pixelHeight > 0 ? size.pixelHeight / size.rows : fallbackCellHeight;
  // One unknown side makes both 0, so no caller sees half a cell size.
  if (!layout.cellsKnown()) {
    layout.cellWidth = layout.cellHeight = 0;
    return layout;  // shown at its own size: nothing tells what fits
  }
  const int areaWidth = layout.cellWidth * size.columns;
  const int areaHeight = layout.cellHeight * std::max(size.rows - 1, 1);
  // An area of 1920 x 1060 allows 3 across but 2 down, so the scale is 2: 1280 x 960.
  const int scale = std::min(areaWidth / Framebuffer::kWidth, areaHeight / Framebuffer::kHeight);
  if (scale >= 1) {
    layout.width = Framebuffer::kWidth * scale;
    layout.height = Framebuffer::kHeight * scale;
    return layout;
  }
  // Shrunk to a height of whole sixel bands, as the whole steps are.
  const int width = std::min(areaWidth, areaHeight * Framebuffer::kWidth / Framebuffer::kHeight);
  // A width of 500 gives a height of 375, cut to 372 (62 bands); the width then follows as 496.
  layout.height = std::max(kBandRows, width * Framebuffer::kHeight / Framebuffer::kWidth / kBandRows * kBandRows);
  layout.width = layout.height * Framebuffer::kWidth / Framebuffer::kHeight;
  return layout;
}

}  // namespace pc
