#pragma once
#include <cstdint>

#include "toolkit/core/interactor.h"

// The ordinary interactor, over a FramedWindow. With OUTLINE_DRAG it is moved and
// resized by dragging an outline that changes the panel once, on release; with
// HIGHLIGHT_ACTIVE its frame is drawn with double lines while it is active.
class Panel : public Interactor {
 public:
  // The window is a new FramedWindow(style, flags, palette), owned by the panel.
  Panel(int16_t style, int16_t flags, const uint8_t* palette);
  ~Panel() override;

  void dragMove(Event* e) override;
  void dragResize(Event* e) override;
  void activate() override;
  void deactivate() override;
};
