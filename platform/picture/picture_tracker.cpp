/*
 * Finds what changed on the screen since the last update and gives it as rectangles of picture
 * pixels. update hashes the blocks that may differ, cursor included, and compare notes the changed
 * columns of each screen row in changed_. regions then maps these through the layout, band by
 * band, and joins neighbours. render reads the framebuffer and cursor that update took, so an
 * update must come first.
 */
#include "platform/picture/picture_tracker.h"

#include <algorithm>

namespace pc {
namespace {

constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;
constexpr int kBlockWidth = PictureTracker::kBlockWidth;
constexpr int kBlockHeight = PictureTracker::kBlockHeight;
constexpr int kBlocksAcross = kWidth / kBlockWidth;
constexpr int kBlocksDown = kHeight / kBlockHeight;

int area(const PixelRect& r) { return (r.right - r.left + 1) * (r.bottom - r.top + 1); }

}  // namespace

PictureTracker::PictureTracker() : sent_(static_cast<size_t>(kBlocksAcross) * kBlocksDown), changed_(kHeight) {}

uint8_t PictureTracker::screenPixel(int x, int y) const {
  const uint8_t colour = framebuffer_->pixel(x, y);
  return cursorArea_.contains(x, y) ? cursor_.composite(x, y, colour) : colour;
}

// 64 bits of hash for 128 bits of pixels: a changed block goes unnoticed once in 2^64
// changes.
uint64_t PictureTracker::blockHash(int blockX, int blockY) const {
  uint64_t hash = 0x9E3779B97F4A7C15u;
  // Rows go in pairs, so the block height must be even, or the last pair would reach into the
  // block below.
  for (int y = blockY * kBlockHeight; y < (blockY + 1) * kBlockHeight; y += 2) {
    // At 4 bits a pixel two rows must fit in 64 bits: blocks wider than 8 would push their first
    // pixels out.
    uint64_t rows = 0;
    for (int row = y; row < y + 2; ++row)
      for (int x = blockX * kBlockWidth; x < (blockX + 1) * kBlockWidth; ++x) rows = rows << 4 | screenPixel(x, row);
    // This and the next step can be undone as long as the multiplier is odd, so blocks that differ
    // in a single pair of rows never hash alike.
    hash = (hash ^ rows) * 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 32;
  }
  return hash;
}

void PictureTracker::setLayout(const PictureLayout& layout, int gridWidth, int gridHeight) {
  layout_ = layout;
  gridWidth_ = gridWidth > 0 ? gridWidth : layout.width;
  gridHeight_ = gridHeight > 0 ? gridHeight : layout.height;
  unsent_ = true;
}

std::vector<PixelRect> PictureTracker::update(const GraphicsScreen& screen) {
  // Kept because the blocks the cursor left must be compared too, or its old image would stay on
  // the picture.
  const PixelRect before = cursorArea_;
  framebuffer_ = screen.framebuffer;
  cursor_ = screen.cursor;
  cursorArea_ = cursor_.area();
  // The cut to the screen keeps block numbers inside sent_ when the cursor hangs over an edge.
  const PixelRect candidates =
      unsent_ ? Framebuffer::bounds() : screen.damage.unite(before).unite(cursorArea_).intersect(Framebuffer::bounds());
  std::fill(changed_.begin(), changed_.end(), Span{});
  // Runs even when the whole picture goes out, so that sent_ holds its hashes for the next update.
  if (!candidates.empty()) compare(candidates);
  if (unsent_) {
    unsent_ = false;
    return {{0, 0, layout_.width - 1, layout_.height - 1}};
  }
  return regions();
}

void PictureTracker::compare(const PixelRect& area) {
  for (int blockY = area.top / kBlockHeight; blockY <= area.bottom / kBlockHeight; ++blockY)
    for (int blockX = area.left / kBlockWidth; blockX <= area.right / kBlockWidth; ++blockX) {
      const uint64_t hash = blockHash(blockX, blockY);
      uint64_t& sent = sent_[blockY * kBlocksAcross + blockX];
      if (hash == sent && !unsent_) continue;
      sent = hash;
      // Each row keeps one span, so changes at both its ends mark all between them.
      for (int y = blockY * kBlockHeight; y < (blockY + 1) * kBlockHeight; ++y) {
        changed_[y].left = std::min(changed_[y].left, blockX * kBlockWidth);
        changed_[y].right = std::max(changed_[y].right, blockX * kBlockWidth + kBlockWidth - 1);
      }
    }
}

// The changed part of the picture rows [top, bottom], widened to the grid; empty if none.
PixelRect PictureTracker::regionOfBand(int top, int bottom) const {
  Span span;
  for (int y = layout_.sourceY(top); y <= layout_.sourceY(bottom); ++y) {
    span.left = std::min(span.left, changed_[y].left);
    span.right = std::max(span.right, changed_[y].right);
  }
  if (span.right < span.left) return {};
  // At scale 2, screen columns 8 to 15 become picture columns 16 to 31.
  const int left = layout_.firstX(span.left);
  const int right = layout_.firstX(span.right + 1) - 1;
  if (right < left) return {};  // shrunk: no picture pixel shows these
  // With a grid of 8 and a width of 500, columns 13 to 497 widen to 8 to 499, the last cell cut at
  // the edge.
  return {left / gridWidth_ * gridWidth_, top, std::min((right / gridWidth_ + 1) * gridWidth_, layout_.width) - 1,
          bottom};
}

std::vector<PixelRect> PictureTracker::regions() const {
  std::vector<PixelRect> regions;
  int total = 0;
  for (int top = 0; top < layout_.height; top += gridHeight_) {
    const PixelRect band = regionOfBand(top, std::min(top + gridHeight_, layout_.height) - 1);
    if (band.empty()) continue;
    PixelRect* last = regions.empty() ? nullptr : &regions.back();
    // A band right below another, overlapping it, grows that region.
    if (last && last->bottom + 1 == band.top && band.left <= last->right && last->left <= band.right) {
      // The old area comes off first, as the grown region is added whole below.
      total -= area(*last);
      *last = last->unite(band);
    } else {
      regions.push_back(band);
      // push_back may move the regions, so the pointer is taken anew.
      last = &regions.back();
    }
    total += area(*last);
  }
  // Past half the picture, one image replaces the pieces: for 640 x 480, more than 153600 pixels.
  // Without changes the list is empty.
  if (2 * total > layout_.width * layout_.height) return {{0, 0, layout_.width - 1, layout_.height - 1}};
  return regions;
}

// Replaces pixels with the region's colours, row by row from the top left, both edges included.
void PictureTracker::render(const PixelRect& region, std::vector<uint8_t>& pixels) const {
  pixels.clear();
  pixels.reserve(static_cast<size_t>(area(region)));
  for (int y = region.top; y <= region.bottom; ++y)
    for (int x = region.left; x <= region.right; ++x)
      pixels.push_back(screenPixel(layout_.sourceX(x), layout_.sourceY(y)));
}

}  // namespace pc
