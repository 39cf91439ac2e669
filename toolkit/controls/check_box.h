#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

// An unframed one-line box "[ ] label" whose choice (Enter, or the left button
// released over it) toggles an "X" between the brackets. The brackets are lit in
// palette colour 3 while active. The stored label always holds the blank, so a
// repaint shows empty brackets even while `marked` is 1.
class CheckBox : public Panel {
 public:
  static constexpr int kLabelSize = 40;  // "[ ] ", 35 characters and the terminator

  // As wide as "[ ] " and the first 35 characters of the label.
  CheckBox(const char* label, const uint8_t* palette);
  // The same box, marked from the start when `marked` is set: its stored label then
  // holds the cross, so that it is drawn with it (and every repaint shows it so).
  CheckBox(const char* label, const uint8_t* palette, bool marked);
  ~CheckBox() override;

  void paint() override;
  void activate() override;
  void deactivate() override;
  void onEnter(Event* e) override;

  char label[kLabelSize];
  int16_t marked = 0;  // 1 while the cross is shown; programs read it directly
};
