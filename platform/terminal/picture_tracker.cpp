/*
 * Works out which rectangles of a scaled picture to send again after the screen changes. update()
 * has compose() bring the stored copy up to date and note the changed columns of each row, which
 * regions() then maps through the layout into bands of grid cells. render() reads that stored
 * copy, not the screen, so it belongs after update(). setLayout() has to come first, as the grid
 * sizes start at 0 and serve as step and divisor.
 */
#include "platform/terminal/picture_tracker.h"

#include <algorithm>

namespace pc {
namespace {

constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;

// Both edges are inclusive, so a rectangle from 0 to 0 is one pixel wide.
int area(const PixelRect& r) { return (r.right - r.left + 1) * (r.bottom - r.top + 1); }

}  // namespace

PictureTracker::PictureTracker() : shown_(static_cast<size_t>(kWidth) * kHeight / 2), changed_(kHeight) {}

uint8_t PictureTracker::shownPixel(int x, int y) const {
  // For x = 5 in row 0 this reads byte 2 and shifts by 4, taking the high half.
  return static_cast<uint8_t>(shown_[(y * kWidth + x) / 2] >> (x & 1) * 4 & 0x0F);
}

void PictureTracker::setLayout(const PictureLayout& layout, int gridWidth, int gridHeight) {
  layout_ = layout;
  gridWidth_ = gridWidth > 0 ? gridWidth : layout.width;
  gridHeight_ = gridHeight > 0 ? gridHeight : layout.height;
  unsent_ = true;
}

std::vector<PixelRect> PictureTracker::update(const GraphicsScreen& screen) {
  const PixelRect cursor = screen.cursor.area();
  // The cursor's old area is included because moving it uncovers pixels there that the screen's
  // damage need not mention.
  const PixelRect candidates =
      unsent_ ? Framebuffer::bounds() : screen.damage.unite(cursorArea_).unite(cursor).intersect(Framebuffer::bounds());
  std::fill(changed_.begin(), changed_.end(), Span{});
  // This runs even when the whole picture will be sent, since render() and the next comparison
  // both depend on shown_ being current.
  if (!candidates.empty()) compose(screen, candidates);
  cursorArea_ = cursor;
  if (unsent_) {
    unsent_ = false;
    return {{0, 0, layout_.width - 1, layout_.height - 1}};
  }
  return regions();
}

void PictureTracker::compose(const GraphicsScreen& screen, const PixelRect& area) {
  const GraphicsCursor& cursor = screen.cursor;
  const PixelRect cursorArea = cursor.area();
  for (int y = area.top; y <= area.bottom; ++y) {
    const uint8_t* source = screen.framebuffer->pixels() + y * kWidth;
    uint8_t* shown = shown_.data() + y * kWidth / 2;
    Span& span = changed_[y];
    for (int x = area.left; x <= area.right; ++x) {
      const uint8_t colour = cursorArea.contains(x, y) ? cursor.composite(x, y, source[x]) : source[x];
      uint8_t& pair = shown[x / 2];
      const int shift = (x & 1) * 4;
      // Pixels redrawn in the same colour are skipped, so damage alone causes no sending.
      if ((pair >> shift & 0x0F) == colour) continue;
      // Only one half of the byte changes: with 0x5A, an odd x and colour 3, the result is 0x3A.
      // Colours must fit in four bits or they would spill into the neighbour.
      pair = static_cast<uint8_t>((pair & ~(0x0F << shift)) | colour << shift);
      span.left = std::min(span.left, x);
      span.right = std::max(span.right, x);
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
  const int left = layout_.firstX(span.left);
  // The last picture column of a screen column lies just before the first one of the next. If
  // firstX doubles, columns 3 to 4 become 6 to 9.
  const int right = layout_.firstX(span.right + 1) - 1;
  if (right < left) return {};  // shrunk: no picture pixel shows these
  // With a grid width of 8, columns 10 to 17 widen to 8 to 23; the right edge is then cut to the
  // picture, whose last cell may be partial.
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
      // The old area is taken out before the merged one is added below, because the union can be
      // larger than its two parts together.
      total -= area(*last);
      *last = last->unite(band);
    } else {
      regions.push_back(band);
      last = &regions.back();
    }
    total += area(*last);
  }
  // Past half the picture, one region replaces the list: for 640 x 400 that is any total above
  // 128000 pixels.
  if (2 * total > layout_.width * layout_.height) return {{0, 0, layout_.width - 1, layout_.height - 1}};
  return regions;
}

void PictureTracker::render(const PixelRect& region, std::vector<uint8_t>& pixels) const {
  pixels.clear();
  pixels.reserve(static_cast<size_t>(area(region)));
  for (int y = region.top; y <= region.bottom; ++y)
    for (int x = region.left; x <= region.right; ++x)
      pixels.push_back(shownPixel(layout_.sourceX(x), layout_.sourceY(y)));
}

}  // namespace pc
