#pragma once
#include <cstdint>

#include "platform/graphics/pixel_painter.h"
#include "platform/graphics/stroke_font.h"

namespace pc {

// Font units to pixels, as the ratio mult / div in each direction.
struct TextScale {
  int multX = 1;
  int divX = 1;
  int multY = 1;
  int divY = 1;
};

// The current text style: the bitmap font or a stroked one, its scale, and how text
// is placed against the point given to draw. A stroked font's height is its cap
// height; descenders reach below it.
class TextStyle {
 public:
  enum Horizontal { Left = 0, CentreX = 1, Right = 2 };
  enum Vertical { Bottom = 0, CentreY = 1, Top = 2 };

  // Size 1 to 10 scales the font; size 0 uses the user ratios.
  void select(const StrokeFont* strokeFont, int size);
  void setUserRatios(const TextScale& ratios) { user_ = ratios; }
  void justify(Horizontal horizontal, Vertical vertical);

  int width(const char* text) const;
  int height() const;
  void draw(PixelPainter& painter, int x, int y, const char* text, uint8_t colour) const;

 private:
  TextScale scale() const;
  void drawBitmap(PixelPainter& painter, int left, int top, const char* text, uint8_t colour) const;
  void drawStroked(PixelPainter& painter, int left, int top, const char* text, uint8_t colour) const;

  const StrokeFont* strokeFont_ = nullptr;  // not owned; nullptr for the bitmap font
  int size_ = 1;
  TextScale user_;
  Horizontal horizontal_ = Left;
  Vertical vertical_ = Top;
};

}  // namespace pc
