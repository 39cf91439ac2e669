#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

class ScrollThumb;

// A sunken groove with one thumb, horizontal (orientation 0) or vertical (1), inside
// a scroll view. It turns the thumb's position into a fraction of its travel and
// reports every move to its parent as a SCROLL_X or SCROLL_Y event, except the moves
// that setFraction makes.
class ScrollBar : public Panel {
 public:
  ScrollBar(int16_t orientation, const uint8_t* palette);
  ~ScrollBar() override;

  // The thumb becomes a square as thick as the bar.
  void resize(int16_t w, int16_t h) override;
  void redraw() override;
  // Inserts the thumb too, at the start of the bar.
  void insert(Interactor* p, int16_t x, int16_t y) override;
  void mouseEnter(Event* e) override;
  void mouseLeave(Event* e) override;
  // Inside the groove the thumb jumps to the press and is dragged from there; on the
  // bar's border nothing happens.
  void onLeftPress(Event* e) override;
  // Keys go on to the parent.
  void onKey(Event* e) override;
  // Sends the thumb's fraction to the parent; 0 while the bar has no travel.
  virtual void thumbMoved();
  // Places the thumb at fraction f (0 to 1) of the travel along the direction that
  // vertical names, without a report.
  virtual void setFraction(float f, int16_t vertical);

  int16_t orientation;
  ScrollThumb* thumb;  // the only child once inserted, owned
  uint8_t busy = 0;    // 1 while setFraction moves the thumb

 private:
  // Pixels the thumb's client can travel from the start of the groove; the fraction
  // is the offset over this.
  int travelRange(bool vertical) const;
};
