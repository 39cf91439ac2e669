/*
 * Leaves the face and the effect of a button to two functions given at construction; a null
 * painter draws nothing, and choosing goes through choosePushButton.
 */
#include "toolkit/graphics/icon_button.h"

namespace {

constexpr int16_t kInitialSide = 25;

}  // namespace

IconButton::IconButton(ButtonPaint painter, int16_t style, int16_t flags, const uint8_t* palette, PushAction action)
    : Panel(style, flags, palette), action(action), painter(painter) {
  resize(kInitialSide, kInitialSide);
}

IconButton::~IconButton() = default;

void IconButton::paint() {
  if (painter) painter(*this);
}

void IconButton::onEnter(Event* e) { choosePushButton(*this, action, *e); }
