/*
 * Lays out a view area and two scroll bars in a panel and turns the bars' events into scrollTo
 * calls. A bar dispatches its scaled fraction to this view, dispatch scales it back, and a
 * subclass's scrollTo does the scrolling. The layout is worked out from current window sizes both
 * in resize and in insert.
 */
#include "toolkit/graphics/scroll_view.h"

#include "toolkit/core/event.h"
#include "toolkit/graphics/scroll_bar.h"
#include "toolkit/graphics/scroll_codes.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kViewAreaStyle = 0x23;
constexpr int16_t kBarThickness = 9;
constexpr int kBarGap = 2;         // between the bars and the view's frame
constexpr int kWidthForBar = 30;   // taken from the client width for the vertical bar
constexpr int kHeightForBar = 28;  // taken from the client height for the horizontal bar

int16_t to16(int value) { return static_cast<int16_t>(value); }

// The thickness of a window's frame and bevels on both sides together.
int frameSides(const Window& w) { return 2 * w.frameCount(); }

}  // namespace

ScrollView::ScrollView(int16_t style, int16_t flags, const uint8_t* palette) : Panel(style, flags, palette) {
  viewPanel = new Panel(kViewAreaStyle, 0, palette);
  hBar = new ScrollBar(0, palette);
  vBar = new ScrollBar(1, palette);
}

// Children that were never inserted are still this view's to free.
ScrollView::~ScrollView() {
  Interactor* const parts[] = {viewPanel, hBar, vBar};
  // Parts that have this view as parent go with its children; deleting them here too would free
  // them twice.
  for (Interactor* part : parts)
    if (part->parent != this) delete part;
}

void ScrollView::resize(int16_t w, int16_t h) {
  Interactor::resize(w, h);
  const int f = window->frameCount();
  // Example: with f = 3 a 300 x 200 client gives a view area of 264 x 166 (300 - 6 - 30 and 200 -
  // 6 - 28). Smaller clients must still exceed 2 * f + 30 by 2 * f + 28 to leave any area.
  viewPanel->resize(to16(w - 2 * f - kWidthForBar), to16(h - 2 * f - kHeightForBar));
  hBar->resize(to16(w - 2 * f - kWidthForBar), kBarThickness);
  // hBarY reads the bar's own client height, so the bar is resized before it is placed; the same
  // holds for vBarX below.
  hBar->placeAt(hBarX(), hBarY(), false);
  vBar->resize(kBarThickness, to16(h - 2 * f - kHeightForBar));
  vBar->placeAt(vBarX(), vBarY(), false);
}

void ScrollView::redraw() {
  draw();
  viewPanel->redraw();
  hBar->redraw();
  vBar->redraw();
}

void ScrollView::insert(Interactor* p, int16_t x, int16_t y) {
  Interactor::insert(p, x, y);
  const int f = window->frameCount();
  viewPanel->insert(this, to16(f + kBarGap), to16(f));
  hBar->insert(this, hBarX(), hBarY());
  vBar->insert(this, vBarX(), vBarY());
}

void ScrollView::dispatch(Event* e) {
  if (e->code != SCROLL_X && e->code != SCROLL_Y) {
    Interactor::dispatch(e);
    return;
  }
  if (e->code == SCROLL_X) {
    // SCROLL_SCALE is a float, so the division keeps the fraction: 2500 becomes 0.25.
    scrollTo(e->x / SCROLL_SCALE, 0);
  } else {
    scrollTo(e->y / SCROLL_SCALE, 1);
  }
  e->code = e->next = 0;
}

// None of this class's own methods calls it, so a subclass that changes its state calls it itself.
void ScrollView::updateScrollBars() {}

void ScrollView::scrollTo(float, int16_t) {}

int16_t ScrollView::hBarX() const { return to16(window->frameCount() + kBarGap); }

// Counts up from the bottom of the client. With borders of 3 on both windows, a client height of
// 200 gives 200 - 9 - 6 - 3 - 2 = 180.
int16_t ScrollView::hBarY() const {
  return to16(window->client()->height() - hBar->window->client()->height() - frameSides(*hBar->window) -
              window->frameCount() - kBarGap);
}

int16_t ScrollView::vBarX() const {
  return to16(window->client()->width() - window->frameCount() - vBar->window->client()->width() -
              frameSides(*vBar->window) - kBarGap);
}

// The same top as insert gives the view area, so the two stay level.
int16_t ScrollView::vBarY() const { return window->frameCount(); }
