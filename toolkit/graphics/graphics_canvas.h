#pragma once
#include <cstdint>

#include "toolkit/display/canvas.h"

// The graphics build reads a text attribute as two colour numbers: the low nibble
// for text and lines, the high nibble (blink bit included) for fills.
constexpr int16_t attrForeground(uint8_t attr) { return static_cast<int16_t>(attr & 0x0F); }
constexpr int16_t attrBackground(uint8_t attr) { return static_cast<int16_t>((attr >> 4) & 0x0F); }

// A canvas of screen pixels that owns no memory and draws straight onto the graphics
// screen. Its position is absolute, drawing coordinates are local. Text is clipped to
// the canvas; frames are not. Every drawing call hides the mouse cursor around it.
class GraphicsCanvas : public Canvas {
 public:
  // An empty canvas at (0, 0). The line height is measured once, in the text style
  // current now: 4/3 of the height of "H".
  GraphicsCanvas();

  // The text in the foreground colour on a box of the background colour, one line
  // high and as wide as the text.
  void putString(int16_t x, int16_t y, const char* text, uint8_t attr) override;
  // The text's pixels only, in the current drawing colour.
  void putChars(int16_t x, int16_t y, const char* text) override;
  // A solid box in the background colour; ch is not drawn.
  void fill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr) override;
  // fill with value as the attribute, whatever the plane.
  void fillPlane(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane) override;
  // style: low nibble the thickness, high nibble 1 plain lines, 2 a sunken bevel,
  // 3 a raised bevel; other kinds draw nothing. Drawn in the current write mode and
  // line style.
  void drawFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style, uint8_t attr) override;
  // The pixel width of the text in the current text style.
  virtual int16_t textWidth(const char* text) const;
  // lines times the line height.
  virtual int16_t textHeight(int16_t lines) const;

  int16_t lineHeight() const { return lineHeight_; }

 private:
  void drawBevels(int16_t x, int16_t y, int16_t w, int16_t h, int16_t count, uint8_t attr);

  int16_t lineHeight_;
};
