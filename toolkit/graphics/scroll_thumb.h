#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

class ScrollBar;

// The square that slides along a scroll bar: a raised bevel that keeps what lies
// beneath it, placed within the bar's frame. Every move is reported to the bar; a
// press anywhere on it starts a drag, and the bar turns the drag into scroll events.
class ScrollThumb : public Panel {
 public:
  explicit ScrollThumb(const uint8_t* palette);
  ~ScrollThumb() override;

  void moveTo(int16_t x, int16_t y) override;
  // The cursor takes the shape of the bar's direction while over the thumb.
  void mouseEnter(Event* e) override;
  void mouseLeave(Event* e) override;
  void onLeftPress(Event* e) override;
  // Keys go on to the bar, and so to the view.
  void onKey(Event* e) override;

 private:
  ScrollBar* bar() const;
};
