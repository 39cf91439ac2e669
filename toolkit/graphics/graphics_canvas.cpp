#include "toolkit/graphics/graphics_canvas.h"

#include "platform/graphics/graphics.h"
#include "toolkit/graphics/canvas_viewport.h"
#include "toolkit/mouse/mouse.h"

namespace {

constexpr int16_t kPlainLines = 1;
constexpr int16_t kSunkenBevel = 2;
constexpr int16_t kRaisedBevel = 3;

int16_t to16(int value) { return static_cast<int16_t>(value); }

// Draws one line of text at local (x, y) of the canvas, cut at its edges.
void drawText(const Canvas& canvas, int16_t x, int16_t y, const char* text) {
  CanvasViewport viewport(canvas);
  if (!viewport.onScreen()) return;
  theMouse.cursorOff();
  outtextxy(viewport.viewportX(x), viewport.viewportY(y), text);
  theMouse.cursorOn();
}

}  // namespace

GraphicsCanvas::GraphicsCanvas() : Canvas(0, 0, 0, 0), lineHeight_(to16(textheight("H") * 4 / 3)) {}

void GraphicsCanvas::putString(int16_t x, int16_t y, const char* text, uint8_t attr) {
  fill(x, y, textWidth(text), lineHeight_, ' ', attr);
  setcolor(attrForeground(attr));
  drawText(*this, x, y, text);
}

void GraphicsCanvas::putChars(int16_t x, int16_t y, const char* text) { drawText(*this, x, y, text); }

// The same clipping decisions as a text canvas's fill: a single row or column is
// judged on its own axis only.
void GraphicsCanvas::fill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t, uint8_t attr) {
  if (h == 1) {
    if (!clipRow(x, y, w)) return;
  } else if (w == 1) {
    if (!clipColumn(x, y, h)) return;
  } else if (!clipColumn(x, y, h) || !clipRow(x, y, w)) {
    return;
  }
  theMouse.cursorOff();
  setfillstyle(SOLID_FILL, attrBackground(attr));
  bar(to16(left() + x), to16(top() + y), to16(left() + x + w - 1), to16(top() + y + h - 1));
  theMouse.cursorOn();
}

void GraphicsCanvas::fillPlane(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t) {
  fill(x, y, w, h, ' ', value);
}

void GraphicsCanvas::drawFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style, uint8_t attr) {
  const int16_t count = style & 0x0F;
  const int16_t kind = (style >> 4) & 0x0F;
  if (kind != kPlainLines && kind != kSunkenBevel && kind != kRaisedBevel) return;
  theMouse.cursorOff();
  if (kind == kPlainLines) {
    for (int i = 0; i < count; ++i) {
      setcolor(attrForeground(attr));
      rectangle(to16(left() + x + i), to16(top() + y + i), to16(left() + x + w - 1 - i), to16(top() + y + h - 1 - i));
    }
  } else {
    // A sunken bevel is a raised one with its two colours exchanged.
    const uint8_t bevelAttr =
        kind == kSunkenBevel ? static_cast<uint8_t>((attrForeground(attr) << 4) + attrBackground(attr)) : attr;
    drawBevels(x, y, w, h, count, bevelAttr);
  }
  theMouse.cursorOn();
}

int16_t GraphicsCanvas::textWidth(const char* text) const { return textwidth(text); }

int16_t GraphicsCanvas::textHeight(int16_t lines) const { return to16(lines * lineHeight_); }

// Ring i: the left edge up and the top edge right in the light colour, then the
// right edge down and the bottom edge left in the dark one.
void GraphicsCanvas::drawBevels(int16_t x, int16_t y, int16_t w, int16_t h, int16_t count, uint8_t attr) {
  const int x0 = left() + x;
  const int y0 = top() + y;
  const int x1 = x0 + w - 1;
  const int y1 = y0 + h - 1;
  for (int i = 0; i < count; ++i) {
    setcolor(attrBackground(attr));
    moveto(to16(x0 + i), to16(y1 - i));
    lineto(to16(x0 + i), to16(y0 + i));
    lineto(to16(x1 - i), to16(y0 + i));
    setcolor(attrForeground(attr));
    moveto(to16(x1 - i), to16(y0 + i + 1));
    lineto(to16(x1 - i), to16(y1 - i));
    lineto(to16(x0 + i + 1), to16(y1 - i));
  }
}
