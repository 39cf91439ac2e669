#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"
#include "toolkit/graphics/push_action.h"

// A push button whose face a function of the program draws. It starts with a
// 25 x 25 pixel client.
class IconButton : public Panel {
 public:
  IconButton(ButtonPaint painter, int16_t style, int16_t flags, const uint8_t* palette, PushAction action);
  ~IconButton() override;

  void paint() override;
  void onEnter(Event* e) override;

  PushAction action;
  ButtonPaint painter;
};
