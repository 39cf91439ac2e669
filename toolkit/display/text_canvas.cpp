#include "toolkit/display/text_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "toolkit/display/box_chars.h"
#include "toolkit/mouse/mouse.h"

namespace {

// Keeps the mouse cursor off the screen for one write; the driver's calls nest.
class CursorHidden {
 public:
  CursorHidden() { theMouse.cursorOff(); }
  ~CursorHidden() { theMouse.cursorOn(); }
  CursorHidden(const CursorHidden&) = delete;
  CursorHidden& operator=(const CursorHidden&) = delete;
};

int16_t to16(int value) { return static_cast<int16_t>(value); }

constexpr int kBoxSets = 4;

}  // namespace

TextCanvas::TextCanvas(CellImage* shared)
    : Canvas(0, 0, 0, 0), image_(std::make_unique<CellImage>(shared ? shared->base() : nullptr)) {
  if (!shared) return;
  Rect::resize(shared->width(), shared->height());
  image_->resize(shared->width(), shared->height());
}

TextCanvas::~TextCanvas() = default;

void TextCanvas::resize(int16_t w, int16_t h) {
  Rect::resize(w, h);
  if (!image_->isExternal()) image_->resize(w, h);
}

void TextCanvas::moveTo(int16_t x, int16_t y) {
  Rect::moveTo(x, y);
  if (image_->isExternal()) image_->setOrigin(x, y);
}

void TextCanvas::putString(int16_t x, int16_t y, const char* text, uint8_t attr) {
  int16_t n = 0;
  if (!clipText(x, y, text, n)) return;
  CursorHidden hidden;
  image_->writeString(x, y, text, attr, n);
}

void TextCanvas::putChars(int16_t x, int16_t y, const char* text) {
  int16_t n = 0;
  if (!clipText(x, y, text, n)) return;
  CursorHidden hidden;
  image_->writeChars(x, y, text, n);
}

void TextCanvas::fill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr) {
  if (!clipBlock(x, y, w, h)) return;
  CursorHidden hidden;
  image_->fillBlock(x, y, w, h, ch, attr);
}

void TextCanvas::fillPlane(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane) {
  if (!clipBlock(x, y, w, h)) return;
  CursorHidden hidden;
  image_->fillPlaneBlock(x, y, w, h, value, plane);
}

// Nested frames, outermost first; each is eight fills through the virtual slot
// (edges, then the corners over them). The interior is left alone.
void TextCanvas::drawFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style, uint8_t attr) {
  CursorHidden hidden;
  const int count = style & 0x0F;
  const int set = (style >> 4) & 0x0F;
  if (set >= kBoxSets) return;
  const uint8_t* box = boxChars[set];
  for (int frame = 0; frame < count; ++frame) {
    const int16_t right = to16(x + w - 1);
    const int16_t bottom = to16(y + h - 1);
    fill(x, y, w, 1, box[8], attr);
    fill(x, y, 1, h, box[9], attr);
    fill(x, y, 1, 1, box[0], attr);
    fill(right, y, 1, h, box[9], attr);
    fill(right, y, 1, 1, box[2], attr);
    fill(x, bottom, w, 1, box[8], attr);
    fill(x, bottom, 1, 1, box[1], attr);
    fill(right, bottom, 1, 1, box[3], attr);
    x = to16(x + 1);
    y = to16(y + 1);
    w = to16(w - 2);
    h = to16(h - 2);
  }
}

void TextCanvas::scroll(int16_t dir, int16_t n) {
  CursorHidden hidden;
  image_->scroll(0, 0, width(), height(), dir, n);
}

void TextCanvas::swapRect(int16_t x, int16_t y, int16_t w, int16_t h, TextCanvas& other, int16_t ox, int16_t oy) {
  if (!clipPair(x, y, w, h, other, ox, oy)) return;
  CursorHidden hidden;
  image_->swapBlock(x, y, w, h, *other.image_, ox, oy);
}

void TextCanvas::copyRect(int16_t x, int16_t y, int16_t w, int16_t h, const TextCanvas& source, int16_t sx,
                          int16_t sy) {
  if (!clipPair(x, y, w, h, source, sx, sy)) return;
  CursorHidden hidden;
  image_->copyBlock(x, y, w, h, *source.image_, sx, sy);
}

// A one-row block clips as a row, a one-column block as a column, any other on
// both axes (the row and column probes at 0 then test only the other axis).
bool TextCanvas::clipBlock(int16_t& x, int16_t& y, int16_t& w, int16_t& h) const {
  if (h == 1) return clipRow(x, y, w);
  if (w == 1) return clipColumn(x, y, h);
  int16_t rowProbe = 0;
  int16_t columnProbe = 0;
  return clipRow(x, rowProbe, w) && clipColumn(columnProbe, y, h);
}

// Both canvases must hold the block: rows clipped here then there, then columns.
bool TextCanvas::clipPair(int16_t& x, int16_t& y, int16_t& w, int16_t& h, const TextCanvas& other, int16_t& ox,
                          int16_t& oy) const {
  return clipRow(x, y, w) && other.clipRow(ox, oy, w) && clipColumn(x, y, h) && other.clipColumn(ox, oy, h);
}

// The characters of text that fall on row y: those left of column 0 are skipped.
bool TextCanvas::clipText(int16_t& x, int16_t y, const char*& text, int16_t& n) const {
  n = to16(static_cast<int>(std::min<size_t>(std::strlen(text), INT16_MAX)));
  const int skip = x < 0 ? -x : 0;
  if (!clipRow(x, y, n)) return false;
  text += skip;
  return true;
}
