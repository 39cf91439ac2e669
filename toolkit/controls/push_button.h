#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

// An unframed button of 8 x 1 cells, "<      >" with its label centred between the
// brackets, lit in palette colour 3 while active. Choosing it (Enter, or the left
// button released over it) makes its parent the target and posts Esc to it, which
// is how every button ends its dialog's modal loop.
class PushButton : public Panel {
 public:
  static constexpr int kLabelSize = 7;  // 6 characters and the terminator

  // A longer label keeps its first 6 characters.
  PushButton(const char* label, const uint8_t* palette);
  ~PushButton() override;

  void paint() override;
  void activate() override;
  void deactivate() override;
  void onEnter(Event* e) override;

  char label[kLabelSize];
  int16_t state = 0;  // never read
};
