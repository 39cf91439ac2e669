/*
 * Draws a fixed-size button whose activation recolours only the attribute plane, and whose choice
 * hands the target to its parent together with Esc.
 */
#include "toolkit/controls/push_button.h"

#include <cstdio>
#include <cstring>

#include "toolkit/core/event.h"
#include "toolkit/windows/window.h"

namespace {

constexpr char kFace[] = "<      >";
constexpr int16_t kWidth = 8;
constexpr uint8_t kAttributePlane = 1;

}  // namespace

PushButton::PushButton(const char* text, const uint8_t* palette) : Panel(0, 0, palette) {
  std::snprintf(label, sizeof label, "%s", text);
  resize(kWidth, 1);
}

PushButton::~PushButton() = default;

void PushButton::paint() {
  window->putChars(0, 0, kFace);
  // Lengths 0 to 6 start at columns 4, 4, 3, 3, 2, 2, 1.
  const unsigned length = static_cast<unsigned>(std::strlen(label));
  // The unsigned subtraction cannot wrap, since the constructor cuts the label to 6 characters;
  // "Save" gives (7 - 4) / 2 + 1 = 2.
  window->putChars(static_cast<int16_t>((7u - length) / 2 + 1), 0, label);
}

void PushButton::activate() {
  Panel::activate();
  window->fillPlane(0, 0, window->client()->width(), 1, window->palette()[3], kAttributePlane);
}

void PushButton::deactivate() {
  if (active != 1) return;
  window->fillPlane(0, 0, window->client()->width(), 1, window->palette()[1], kAttributePlane);
  Panel::deactivate();
}

void PushButton::onEnter(Event* e) {
  parent->setTarget(e);
  // Set after setTarget, which zeroes next and would wipe the Esc.
  e->next = KEY_ESC;
}
