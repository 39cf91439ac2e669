/*
 * Lets the user size a centred rectangle with arrow keys or scroll bars, keeping only two sizes
 * and their maxima as state. Drawing is by exclusive-or, so one paint shows the outline and a
 * second at the same sizes removes it. Keys pass through changeSize, which also moves the bars to
 * match; a bar's own movement arrives in scrollTo as a fraction. Both paint before and after the
 * change, and code that changes a size while the outline is showing must do the same.
 */
#include "programs/gscroll/box_view.h"

#include "platform/graphics/graphics.h"
#include "platform/key_codes.h"
#include "toolkit/core/event.h"
#include "toolkit/graphics/scroll_bar.h"
#include "toolkit/graphics/scroll_codes.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kBoxColour = CYAN;
constexpr int kStepsPerSize = 8;  // Shift with an arrow changes a size by this fraction of its maximum

int16_t to16(int value) { return static_cast<int16_t>(value); }

}  // namespace

BoxView::BoxView(int16_t style, int16_t flags, const uint8_t* palette) : ScrollView(style, flags, palette) {}

BoxView::~BoxView() = default;

void BoxView::resize(int16_t w, int16_t h) {
  ScrollView::resize(w, h);
  maxWidth = viewPanel->window->client()->width();
  maxHeight = viewPanel->window->client()->height();
  if (boxWidth > maxWidth) boxWidth = maxWidth;
  if (boxHeight > maxHeight) boxHeight = maxHeight;
}

// Until the view area is inserted its canvases have no place on the screen, and the
// view area's first drawing would cover the rectangle anyway.
void BoxView::paint() {
  if (viewPanel->parent != this) return;
  const Canvas* area = viewPanel->window->client();
  const int cx = area->left() + area->width() / 2;
  const int cy = area->top() + area->height() / 2;
  theMouse.cursorOff();
  setcolor(kBoxColour);
  setwritemode(XOR_PUT);
  rectangle(to16(cx - boxWidth / 2), to16(cy - boxHeight / 2), to16(cx + boxWidth / 2), to16(cy + boxHeight / 2));
  // Back to plain writing, or later line drawing by other code would be combined with the pixels
  // below it.
  setwritemode(COPY_PUT);
  theMouse.cursorOn();
}

void BoxView::redraw() {
  ScrollView::redraw();
  paint();
}

void BoxView::onKey(Event* e) {
  // Whole-number division: a maximum of 280 gives a step of 35, and one below 8 gives 0, which
  // leaves the size as it is.
  const int widthStep = maxWidth / kStepsPerSize;
  const int heightStep = maxHeight / kStepsPerSize;
  switch (static_cast<uint16_t>(e->code)) {
    case pc::keys::Left: changeSize(boxWidth, -1, maxWidth); break;
    case pc::keys::Right: changeSize(boxWidth, 1, maxWidth); break;
    case pc::keys::Up: changeSize(boxHeight, -1, maxHeight); break;
    case pc::keys::Down: changeSize(boxHeight, 1, maxHeight); break;
    case pc::keys::ShiftLeft: changeSize(boxWidth, -widthStep, maxWidth); break;
    case pc::keys::ShiftRight: changeSize(boxWidth, widthStep, maxWidth); break;
    case pc::keys::ShiftUp: changeSize(boxHeight, -heightStep, maxHeight); break;
    case pc::keys::ShiftDown: changeSize(boxHeight, heightStep, maxHeight); break;
    default: Interactor::onKey(e); break;
  }
}

void BoxView::updateScrollBars() {
  // Dividing as double keeps the fraction: 140 of 280 gives 0.5, where integer division would give
  // 0.
  hBar->setFraction(static_cast<float>(static_cast<double>(boxWidth) / maxWidth), 0);
  vBar->setFraction(static_cast<float>(static_cast<double>(boxHeight) / maxHeight), 1);
}

void BoxView::scrollTo(float f, int16_t vertical) {
  // Must come before the assignment, since only the old size retraces the outline now on the
  // screen.
  paint();
  if (vertical == 0) {
    boxWidth = scrollOffset(f, maxWidth);
  } else {
    boxHeight = scrollOffset(f, maxHeight);
  }
  paint();
}

int16_t BoxView::stepped(int16_t size, int step, int16_t maximum) {
  // With a maximum of 280, 20 stepped by -35 stops at 0 and 270 stepped by 35 stops at 280.
  if (step < 0) return size > -step ? to16(size + step) : 0;
  return size + step < maximum ? to16(size + step) : maximum;
}

// The rectangle is drawn away, changed and drawn again, even when the size stays.
void BoxView::changeSize(int16_t& size, int step, int16_t maximum) {
  paint();
  size = stepped(size, step, maximum);
  paint();
  updateScrollBars();
}
