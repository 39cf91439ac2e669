#pragma once
#include <cstdint>

#include "toolkit/display/rect.h"

// A rectangle that draws in its own local coordinates ((0, 0) is its top-left cell)
// and clips everything to its size. Characters are code-page-437 codes; attributes
// have the foreground in the low nibble and the background in the high nibble.
class Canvas : public Rect {
 public:
  Canvas(int16_t left, int16_t top, int16_t width, int16_t height);

  // The string's cells from (x, y) in attr; the part outside the canvas is dropped.
  virtual void putString(int16_t x, int16_t y, const char* text, uint8_t attr) = 0;
  // As putString, leaving the cells' attributes as they are.
  virtual void putChars(int16_t x, int16_t y, const char* text) = 0;
  virtual void fill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr) = 0;
  // Plane 0 sets the character of every cell to value, any other plane the attribute.
  virtual void fillPlane(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane) = 0;
  // style: low nibble the number of nested frames, high nibble the box set (boxChars).
  virtual void drawFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style, uint8_t attr) = 0;
  // Moves the whole canvas's contents n cells (dir 0 up, 1 down, 2 left, 3 right).
  virtual void scroll(int16_t dir, int16_t n);
};
