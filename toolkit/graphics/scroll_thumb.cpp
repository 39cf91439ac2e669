/*
 * Passes what happens on the thumb to the bar that holds it: a move ends in thumbMoved and a key
 * in the bar's onKey. While the thumb has no bar, a move only changes its position and a key is
 * dropped.
 */
#include "toolkit/graphics/scroll_thumb.h"

#include "toolkit/graphics/cursor_shapes.h"
#include "toolkit/graphics/scroll_bar.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kThumbStyle = 0x33;

}  // namespace

ScrollThumb::ScrollThumb(const uint8_t* palette) : Panel(kThumbStyle, SAVE_UNDER, palette) {}

ScrollThumb::~ScrollThumb() = default;

void ScrollThumb::moveTo(int16_t x, int16_t y) {
  // The base move must come first, since thumbMoved reads the new position from the thumb's
  // canvases.
  Interactor::moveTo(x, y);
  if (ScrollBar* owner = bar()) owner->thumbMoved();
}

void ScrollThumb::mouseEnter(Event* e) {
  Interactor::mouseEnter(e);
  const ScrollBar* owner = bar();
  theMouse.setGraphicsCursor(owner && owner->orientation != 0 ? UpDownCursor : LeftRightCursor);
}

void ScrollThumb::mouseLeave(Event* e) {
  theMouse.setGraphicsCursor(ArrowCursor);
  Interactor::mouseLeave(e);
}

// Wherever the press lies it counts as a press on the border, which drags the thumb.
void ScrollThumb::onLeftPress(Event* e) {
  setTarget(e);
  onBorderPress(e);
}

void ScrollThumb::onKey(Event* e) {
  if (ScrollBar* owner = bar()) owner->onKey(e);
}

// Null both without a parent and when the parent is not a ScrollBar, so callers test the result.
ScrollBar* ScrollThumb::bar() const { return dynamic_cast<ScrollBar*>(parent); }
