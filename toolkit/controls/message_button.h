#pragma once
#include <cstdint>
#include <string>

#include "toolkit/core/panel.h"

class MessageButton;

// What choosing a message button does; it gets the button and the loop's event record.
using ButtonAction = void (*)(MessageButton& button, Event& e);

// A framed one-line button showing its text with a blank column each side. Chosen
// while active it runs its action; chosen while inactive it only gives up the target.
class MessageButton : public Panel {
 public:
  // Style 0x11 and controlFlags: save-under, shadow, highlight; no close box.
  MessageButton(const char* text, const uint8_t* palette, ButtonAction action);
  ~MessageButton() override;

  void paint() override;
  void onEnter(Event* e) override;

  ButtonAction action;
  std::string text;  // the button's own copy
};
