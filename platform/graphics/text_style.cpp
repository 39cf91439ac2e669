/*
 * Measures a string in the current style and draws it with a PixelPainter. Drawing first measures
 * the text, shifts the given point to the top left corner according to the justification, then
 * takes the bitmap or the stroked path. Measuring and both paths share one set of ratios, and
 * positions are summed in font units and scaled last, so rounding errors do not pile up from
 * character to character.
 */
#include "platform/graphics/text_style.h"

#include <cstring>

#include "platform/graphics/bitmap_font.h"

namespace pc {
namespace {

// Stroked fonts at size 4, their normal size, draw 3 pixels for every 4 font units.
constexpr int kStrokeMultPerSize = 3;
constexpr int kStrokeDiv = 16;
constexpr FillPattern kSolid = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Division in C++ cuts towards zero, which would round negative coordinates wrongly: -3 units at
// 3/4 are -2.25 pixels, computed as -14 / 8, and only the floor gives -2.
int floorDiv(long a, long b) {
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

// v font units as pixels, rounded to the nearest.
int scaled(int v, int mult, int div) { return div == 0 ? 0 : floorDiv(2L * v * mult + div, 2L * div); }

}  // namespace

// Only the pointer is kept, so the font must outlive its use here.
void TextStyle::select(const StrokeFont* strokeFont, int size) {
  strokeFont_ = strokeFont;
  size_ = size;
}

void TextStyle::justify(Horizontal horizontal, Vertical vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

TextScale TextStyle::scale() const {
  if (!strokeFont_) return size_ == 0 ? user_ : TextScale{size_, 1, size_, 1};
  // User ratios of 1 give 3/4, the same as size 4 with its 12/16.
  if (size_ == 0)
    return {user_.multX * kStrokeMultPerSize, user_.divX * 4, user_.multY * kStrokeMultPerSize, user_.divY * 4};
  return {size_ * kStrokeMultPerSize, kStrokeDiv, size_ * kStrokeMultPerSize, kStrokeDiv};
}

int TextStyle::width(const char* text) const {
  const TextScale s = scale();
  if (!strokeFont_) return scaled(static_cast<int>(std::strlen(text)) * bitmap_font::kCellSize, s.multX, s.divX);
  int units = 0;
  // A code without a glyph adds no width, just as drawStroked skips it.
  for (const char* c = text; *c; ++c)
    if (const StrokeFont::Glyph* glyph = strokeFont_->glyph(static_cast<uint8_t>(*c))) units += glyph->advance;
  return scaled(units, s.multX, s.divX);
}

int TextStyle::height() const {
  const TextScale s = scale();
  return scaled(strokeFont_ ? strokeFont_->capHeight() : bitmap_font::kCellSize, s.multY, s.divY);
}

void TextStyle::draw(PixelPainter& painter, int x, int y, const char* text, uint8_t colour) const {
  const int w = width(text);
  const int h = height();
  const int left = horizontal_ == Left ? x : horizontal_ == CentreX ? x - w / 2 : x - w;
  // With Bottom, stroked text has its baseline on y itself, while the bitmap cells end on the row
  // above.
  const int top = vertical_ == Top ? y : vertical_ == CentreY ? y - h / 2 : y - h;
  if (strokeFont_) {
    drawStroked(painter, left, top, text, colour);
  } else {
    drawBitmap(painter, left, top, text, colour);
  }
}

// Each font pixel becomes the block between the scaled positions of its edges.
void TextStyle::drawBitmap(PixelPainter& painter, int left, int top, const char* text, uint8_t colour) const {
  const TextScale s = scale();
  int column = 0;
  for (const char* c = text; *c; ++c, column += bitmap_font::kCellSize) {
    for (int row = 0; row < bitmap_font::kCellSize; ++row) {
      const uint8_t bits = bitmap_font::row(static_cast<uint8_t>(*c), row);
      if (!bits) continue;
      const int y0 = top + scaled(row, s.multY, s.divY);
      // Neighbouring rows share an edge, so they leave no gap and never overlap: at 3/2 the edges
      // 0, 2, 3 make rows two and one pixels high.
      const int y1 = top + scaled(row + 1, s.multY, s.divY);
      for (int bit = 0; bit < 8; ++bit) {
        if (!((bits >> (7 - bit)) & 1)) continue;
        const int x0 = left + scaled(column + bit, s.multX, s.divX);
        const int x1 = left + scaled(column + bit + 1, s.multX, s.divX);
        // Filled as a clipped bar, so a huge user size costs only what shows.
        if (x1 > x0 && y1 > y0) painter.bar(x0, y0, x1 - 1, y1 - 1, colour, kSolid);
      }
    }
  }
}

void TextStyle::drawStroked(PixelPainter& painter, int left, int top, const char* text, uint8_t colour) const {
  const TextScale s = scale();
  const int baseline = top + height();
  Pen pen;
  pen.colour = colour;
  int penUnits = 0;
  for (const char* c = text; *c; ++c) {
    const StrokeFont::Glyph* glyph = strokeFont_->glyph(static_cast<uint8_t>(*c));
    if (!glyph) continue;
    for (const auto& stroke : glyph->strokes) {
      if (stroke.empty()) continue;  // a font file may hold a stroke of no points
      const auto at = [&](const StrokeFont::Point& p) {
        return std::pair{left + scaled(penUnits + p.x, s.multX, s.divX), baseline + scaled(p.y, s.multY, s.divY)};
      };
      auto [x0, y0] = at(stroke.front());
      // A single point has no segment to draw and would be lost in the loop below.
      if (stroke.size() == 1) painter.plot(x0, y0, colour, PixelOp::Copy);
      for (size_t i = 1; i < stroke.size(); ++i) {
        const auto [x1, y1] = at(stroke[i]);
        painter.line(x0, y0, x1, y1, pen);
        x0 = x1;
        y0 = y1;
      }
    }
    penUnits += glyph->advance;
  }
}

}  // namespace pc
