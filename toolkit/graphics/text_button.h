#pragma once
#include <cstddef>
#include <cstdint>

#include "toolkit/core/panel.h"
#include "toolkit/graphics/push_action.h"

// A push button showing a one-line label centred in its client, in the client
// attribute's colours. It starts with a 25 x 25 pixel client. The font name is kept
// with the label; the label is drawn in the text style current when it is painted.
class TextButton : public Panel {
 public:
  static constexpr size_t kTextSize = 80;  // 79 characters and the terminator

  // Longer texts are cut to 79 characters.
  TextButton(const char* text, const char* font, int16_t style, int16_t flags, const uint8_t* palette,
             PushAction action);
  ~TextButton() override;

  // Leaves the text justified centred and the user character size as it set them.
  void paint() override;
  void onEnter(Event* e) override;
  // Replaces label and font name (cut to 79 characters; either may be this button's
  // own), then paints; an empty label leaves the face as it was.
  virtual void setLabel(const char* text, const char* font);

  PushAction action;
  char label[kTextSize];
  char fontName[kTextSize];
};
