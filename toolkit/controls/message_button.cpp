/*
 * Draws a framed one-line button and runs a plain function when the button is chosen while active.
 */
#include "toolkit/controls/message_button.h"

#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kOneLineFrame = 0x11;

}  // namespace

MessageButton::MessageButton(const char* label, const uint8_t* palette, ButtonAction action)
    : Panel(kOneLineFrame, controlFlags, palette), action(action), text(label) {
  // paint starts at column 1, so two extra columns leave a blank on each side: "Save" gets width
  // 6.
  resize(static_cast<int16_t>(text.size() + 2), 1);
}

MessageButton::~MessageButton() = default;

void MessageButton::paint() { window->putChars(1, 0, text.c_str()); }

void MessageButton::onEnter(Event* e) {
  if (!active) {
    unselect(e);
    return;
  }
  Panel::onEnter(e);
  action(*this, *e);
}
