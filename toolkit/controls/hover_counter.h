#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

// A framed 6 x 1 panel that is the target while the mouse pointer is over it, button
// or no button, and counts the idle passes of the loop that find the pointer inside
// its client. Each count is written over the previous one without clearing the line,
// so a shorter number leaves the last characters of a longer one.
class HoverCounter : public Panel {
 public:
  // Style 0x11, windowFlags and appPalette.
  HoverCounter();
  ~HoverCounter() override;

  void mouseEnter(Event* e) override;
  void mouseLeave(Event* e) override;
  void onIdle(Event* e) override;

  int16_t count = 0;  // wraps from 32767 to -32768
};
