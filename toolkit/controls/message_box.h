#pragma once
#include <cstdint>

#include "toolkit/controls/dialog.h"
#include "toolkit/controls/push_button.h"

// A dialog showing one line of text at (1, 1) of its client and an "OK" button at
// the right end of its button row.
class MessageBox : public Dialog {
 public:
  static constexpr int kTextSize = 40;  // 39 characters and the terminator

  // Sized to the whole text plus a blank column each side and three rows; a longer
  // text shows its first 39 characters.
  MessageBox(const char* text, int16_t style, int16_t flags, const uint8_t* palette);
  // The button goes with the box as its child; a box never inserted deletes it here.
  ~MessageBox() override;

  void paint() override;
  // Inserts the box, then the button one row below the client, which the toolkit's
  // placement moves up onto the last client row.
  void insert(Interactor* p, int16_t x, int16_t y) override;

  char text[kTextSize];
  PushButton* okButton;
};
