#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

class ScrollBar;

// A panel holding a view area with a horizontal bar below it and a vertical bar to
// its right. The bars' scroll events become scrollTo calls; a subclass draws into the
// view area's client, moves its content in scrollTo and sets the bars from its state
// in updateScrollBars. The bars are 9 pixels thick inside their bevels.
class ScrollView : public Panel {
 public:
  // The three children are made here and inserted by insert.
  ScrollView(int16_t style, int16_t flags, const uint8_t* palette);
  ~ScrollView() override;

  // Lays out the view area and the bars in the client of w x h.
  void resize(int16_t w, int16_t h) override;
  void redraw() override;
  void insert(Interactor* p, int16_t x, int16_t y) override;
  // Consumes SCROLL_X and SCROLL_Y (code and next become 0); other codes as any interactor.
  void dispatch(Event* e) override;
  virtual void updateScrollBars();
  // f from 0 to 1 along the horizontal (vertical 0) or vertical direction.
  virtual void scrollTo(float f, int16_t vertical);

  ScrollBar* hBar = nullptr;  // owned, as children once inserted
  ScrollBar* vBar = nullptr;
  Panel* viewPanel = nullptr;

 private:
  // Where the bars go, relative to this view's client.
  int16_t hBarX() const;
  int16_t hBarY() const;
  int16_t vBarX() const;
  int16_t vBarY() const;
};
