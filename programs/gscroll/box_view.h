#pragma once
#include <cstdint>

#include "toolkit/graphics/scroll_view.h"

// A scroll view showing a rectangle centred in its view area, drawn by exclusive-or:
// the horizontal bar sets its width and the vertical bar its height, from 0 to the
// view area's size; the arrow keys change them by 1, with Shift by an eighth.
class BoxView : public ScrollView {
 public:
  BoxView(int16_t style, int16_t flags, const uint8_t* palette);
  ~BoxView() override;

  // The maximum sizes follow the view area; the rectangle shrinks to fit.
  void resize(int16_t w, int16_t h) override;
  // Draws the rectangle once more: a second paint removes it.
  void paint() override;
  void redraw() override;
  void onKey(Event* e) override;
  void updateScrollBars() override;
  void scrollTo(float f, int16_t vertical) override;

  int16_t boxWidth = 0;
  int16_t boxHeight = 0;
  int16_t maxWidth = 0;
  int16_t maxHeight = 0;

 private:
  // Grows (positive) or shrinks a size by step, kept within 0 and its maximum.
  static int16_t stepped(int16_t size, int step, int16_t maximum);
  void changeSize(int16_t& size, int step, int16_t maximum);
};
