/*
 * Shows regions of the tracked picture as kitty images. For each, place moves the cursor, has
 * writePng append the image, then deletes the older images it hides. The PNG bytes stream from
 * png_ through a KittyChunks straight into out. placed_ mirrors what lies on the terminal, so
 * deletions can name their images.
 */
#include "platform/picture/kitty_encoder.h"

#include <algorithm>

#include "platform/graphics/graphics_screen.h"
#include "platform/picture/kitty_chunks.h"

namespace pc {
namespace {

constexpr int kColours = 16;

bool covers(const PixelRect& outer, const PixelRect& inner) { return outer.unite(inner) == outer; }

// The capital letters passed as which free the image data too, and q=2 stops replies, which would
// arrive as input.
std::string deletion(const std::string& which) { return "\x1b_Ga=d,d=" + which + ",q=2\x1b\\"; }

}  // namespace

std::string KittyEncoder::clear() const { return deletion("A"); }

bool KittyEncoder::encode(const PictureTracker& picture, const std::vector<PixelRect>& regions, std::string& out) {
  const PictureLayout& layout = picture.layout();
  const PixelRect whole{0, 0, layout.width - 1, layout.height - 1};
  // Counted before any deletion: 62 images and 3 new regions make 65, so the whole picture goes
  // instead.
  if (placed_.size() + regions.size() > kMostImages) return place(picture, whole, out);
  for (const PixelRect& region : regions)
    if (!place(picture, region, out)) return false;
  return true;
}

// The whole picture takes the others off first; a part goes above them, and then those
// it hides go.
bool KittyEncoder::place(const PictureTracker& picture, const PixelRect& region, std::string& out) {
  const PictureLayout& layout = picture.layout();
  const bool whole = region == PixelRect{0, 0, layout.width - 1, layout.height - 1};
  if (whole && !placed_.empty()) {
    out += clear();
    placed_.clear();
  }
  const uint32_t id = nextId_++;
  std::string keys = "a=T,f=100,q=2,C=1,i=" + std::to_string(id) + ",z=" + std::to_string(id);
  int row = 0, column = 0;
  // With cells of 10 x 20, a region at left 24, top 48 goes to column 2, row 2, with X=4 and Y=8.
  if (layout.cellsKnown()) {
    row = region.top / layout.cellHeight;
    column = region.left / layout.cellWidth;
    if (const int x = region.left % layout.cellWidth; x > 0) keys += ",X=" + std::to_string(x);
    if (const int y = region.top % layout.cellHeight; y > 0) keys += ",Y=" + std::to_string(y);
  }
  // The terminal counts rows and columns from 1.
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  if (!writePng(picture, region, out, keys)) return false;
  // Deleting after the new image is out leaves no gap on the screen; doing it before push_back
  // keeps the region from covering, and so deleting, itself.
  deleteCovered(region, out);
  placed_.push_back({id, region});
  return true;
}

void KittyEncoder::deleteCovered(const PixelRect& region, std::string& out) {
  const auto hidden = [&](const Placed& image) { return covers(region, image.area); };
  for (const Placed& image : placed_)
    if (hidden(image)) out += deletion("I,i=" + std::to_string(image.id));
  placed_.erase(std::remove_if(placed_.begin(), placed_.end(), hidden), placed_.end());
}

// The region is read twice: once for the colours it uses, which make the palette, then
// row by row into the PNG.
bool KittyEncoder::writePng(const PictureTracker& picture, const PixelRect& region, std::string& out,
                            const std::string& keys) {
  uint16_t used = 0;
  for (int y = region.top; y <= region.bottom; ++y) {
    picture.render({region.left, y, region.right, y}, pixels_);
    // Bit n stands for colour n, so pixels must be below 16.
    for (const uint8_t colour : pixels_) used |= static_cast<uint16_t>(1 << colour);
  }
  std::vector<uint32_t> palette;
  uint8_t indexOf[kColours] = {};
  // If colours 0, 7 and 15 are used, they become indices 0, 1 and 2, and the PNG needs only 2 bits
  // a pixel.
  for (int colour = 0; colour < kColours; ++colour)
    if (used & 1 << colour) {
      indexOf[colour] = static_cast<uint8_t>(palette.size());
      palette.push_back(kGraphicsPalette[colour]);
    }
  KittyChunks chunks(out, keys);
  const int width = region.right - region.left + 1;
  // png_ keeps this sink, which refers to the local chunks, so it must send nothing after this
  // method returns.
  if (!png_.begin(width, region.bottom - region.top + 1, palette,
                  [&](const uint8_t* data, size_t size) { chunks.add(data, size); }))
    return false;
  for (int y = region.top; y <= region.bottom; ++y) {
    picture.render({region.left, y, region.right, y}, pixels_);
    for (uint8_t& colour : pixels_) colour = indexOf[colour];
    if (!png_.row(pixels_.data())) return false;
  }
  if (!png_.finish()) return false;
  // Only now is the payload complete; at least the end of IEND is still staged, so the last chunk
  // is not empty.
  chunks.finish();
  return true;
}

}  // namespace pc
