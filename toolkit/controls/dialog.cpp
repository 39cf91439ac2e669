/*
 * Adds a button row to a panel by enlarging the client by two rows and drawing a separator across
 * the frame.
 */
#include "toolkit/controls/dialog.h"

#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kButtonRows = 2;  // the separator and the buttons
constexpr uint8_t kTeeRight = 0xC3;
constexpr uint8_t kHorizontal = 0xC4;
constexpr uint8_t kTeeLeft = 0xB4;

}  // namespace

Dialog::Dialog(int16_t style, int16_t flags, const uint8_t* palette) : Panel(style, flags, palette) {}

Dialog::~Dialog() = default;

void Dialog::resize(int16_t w, int16_t h) { Panel::resize(w, static_cast<int16_t>(h + kButtonRows)); }

void Dialog::paint() {
  theMouse.cursorOff();
  Panel::paint();
  Canvas* frame = window->frame();
  // For h = 3 a one-line frame is 7 rows high, so y is 4: the room above is rows 1 to 3 and the
  // buttons are on row 5.
  const int16_t y = static_cast<int16_t>(frame->height() - 3);
  const int16_t right = static_cast<int16_t>(frame->width() - 1);
  const uint8_t attr = window->palette()[0];
  frame->fill(0, y, 1, 1, kTeeRight, attr);
  frame->fill(1, y, static_cast<int16_t>(frame->width() - 2), 1, kHorizontal, attr);
  frame->fill(right, y, 1, 1, kTeeLeft, attr);
  theMouse.cursorOn();
}
