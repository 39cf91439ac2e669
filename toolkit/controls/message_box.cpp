/*
 * Builds a dialog around one line of text and places an OK button once the box has its final size.
 */
#include "toolkit/controls/message_box.h"

#include <cstdio>

#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kTextRows = 3;

}  // namespace

MessageBox::MessageBox(const char* message, int16_t style, int16_t flags, const uint8_t* palette)
    : Dialog(style, flags, palette) {
  std::snprintf(text, sizeof text, "%s", message);
  resize(static_cast<int16_t>(window->textWidth(message) + 2), window->textHeight(kTextRows));
  okButton = new PushButton("OK", palette);
}

MessageBox::~MessageBox() {
  if (!okButton->parent) delete okButton;
}

void MessageBox::paint() {
  Dialog::paint();
  window->putString(1, 1, text, 0);
}

void MessageBox::insert(Interactor* p, int16_t x, int16_t y) {
  Dialog::insert(p, x, y);
  // The frame is measured after Dialog::insert, which has made it two rows taller; a height read
  // earlier would put the button too high.
  const Canvas* frame = window->frame();
  okButton->insert(this, static_cast<int16_t>(frame->width() - okButton->window->frame()->width() - 4),
                   static_cast<int16_t>(frame->height() - 2));
}
