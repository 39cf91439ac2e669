#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

// A framed panel whose last client row is a button row, set off from the rest by a
// line joined to the frame on the row above it. Every client size given to it gains
// those two rows; insert gives the current size again, so an inserted dialog is two
// rows taller than the size it was built with.
class Dialog : public Panel {
 public:
  Dialog(int16_t style, int16_t flags, const uint8_t* palette);
  ~Dialog() override;

  // w x h: the room above the separator; the client becomes w x (h + 2).
  void resize(int16_t w, int16_t h) override;
  // The separator, in the frame colour, from the left frame line to the right one.
  void paint() override;
};
