/*
 * Turns thumb positions into scroll events and fractions back into thumb positions. A press in the
 * groove moves the thumb, the thumb's moveTo calls thumbMoved, and that dispatches the fraction to
 * the parent. setFraction uses the same moveTo but sets busy around it, so nothing is sent.
 */
#include "toolkit/graphics/scroll_bar.h"

#include <cmath>

#include "toolkit/core/event.h"
#include "toolkit/graphics/cursor_shapes.h"
#include "toolkit/graphics/scroll_codes.h"
#include "toolkit/graphics/scroll_thumb.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kBarStyle = 0x23;

int16_t to16(int value) { return static_cast<int16_t>(value); }

}  // namespace

ScrollBar::ScrollBar(int16_t orientation, const uint8_t* palette)
    : Panel(kBarStyle, 0, palette), orientation(orientation), thumb(new ScrollThumb(palette)) {
  thumb->inFrame = 1;
}

// Once inserted the thumb is a child and goes with the bar's children.
ScrollBar::~ScrollBar() {
  if (thumb->parent != this) delete thumb;
}

void ScrollBar::resize(int16_t w, int16_t h) {
  Interactor::resize(w, h);
  const Canvas* frame = window->frame();
  // The bar's thickness less its border on both sides; the thumb's client becomes a square of this
  // side.
  const int side = (orientation == 0 ? frame->height() : frame->width()) - 2 * window->frameCount();
  thumb->resize(to16(side), to16(side));
}

void ScrollBar::redraw() {
  // The bar is drawn first, as its groove would otherwise cover the thumb.
  draw();
  thumb->redraw();
}

void ScrollBar::insert(Interactor* p, int16_t x, int16_t y) {
  Interactor::insert(p, x, y);
  thumb->insert(this, 0, 0);
}

void ScrollBar::mouseEnter(Event* e) {
  Interactor::mouseEnter(e);
  theMouse.setGraphicsCursor(HandCursor);
}

void ScrollBar::mouseLeave(Event* e) {
  theMouse.setGraphicsCursor(ArrowCursor);
  Interactor::mouseLeave(e);
}

void ScrollBar::onLeftPress(Event* e) {
  if (!window->clientContains(e->x, e->y)) return;
  // The jump comes before the drag starts and already reports through thumbMoved, so the parent
  // hears of a press even if the mouse never moves.
  thumb->moveTo(e->x, e->y);
  thumb->onLeftPress(e);
}

void ScrollBar::onKey(Event* e) {
  if (parent) parent->onKey(e);
}

// A bar too short for its thumb to travel reports 0 instead of dividing by its range.
void ScrollBar::thumbMoved() {
  if (busy == 1 || !parent) return;
  const bool vertical = orientation != 0;
  const Canvas* thumbClient = thumb->window->client();
  const Canvas* barClient = window->client();
  const int p = vertical ? thumbClient->top() - barClient->top() : thumbClient->left() - barClient->left();
  const int range = travelRange(vertical);
  // Example: an offset of 50 in a travel of 200 gives 0.25, sent as 2500.
  const float fraction = p == 0 || range <= 0 ? 0.0f : static_cast<float>(static_cast<double>(p) / range);
  const int16_t value = saturate16(std::floor(fraction * SCROLL_SCALE));
  Event scroll;
  scroll.target = parent;
  scroll.code = scroll.next = vertical ? SCROLL_Y : SCROLL_X;
  (vertical ? scroll.y : scroll.x) = value;
  parent->dispatch(&scroll);
}

void ScrollBar::setFraction(float f, int16_t vertical) {
  // Rounding up makes good the floor in thumbMoved: offset 1 of a travel of 3 is sent as 3333, and
  // 0.3333 * 3 = 0.9999 comes back as 1, not 0. Pass the bar's own orientation as vertical; it is
  // not compared here.
  const int16_t p = scrollOffset(f, travelRange(vertical != 0));
  const Canvas* area = window->area();
  // Without this a view that sets its bars would get a scroll event back for its own change.
  busy = 1;
  if (vertical == 0) {
    thumb->moveTo(to16(area->left() + p), area->top());
  } else {
    thumb->moveTo(area->left(), to16(area->top() + p));
  }
  busy = 0;
}

// Takes half the thumb's area, in whole pixels, and one more off the groove: 200 pixels with a
// 15-pixel thumb leave 200 - 7 - 1 = 192. The result can be 0 or negative for a short bar, which
// thumbMoved checks for.
int ScrollBar::travelRange(bool vertical) const {
  const Canvas* barClient = window->client();
  const Canvas* thumbArea = thumb->window->area();
  if (vertical) return barClient->height() - (thumbArea->height() - 1) / 2 - 1;
  return barClient->width() - (thumbArea->width() - 1) / 2 - 1;
}
