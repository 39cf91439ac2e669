/*
 * Gives an interactor a framed window, a highlight while active, and dragging by outline. With
 * OUTLINE_DRAG set, a temporary interactor follows the mouse in the panel's place, and the panel
 * is moved or resized once, when the button is released. Otherwise the base class changes the
 * panel at each mouse step.
 */
#include "toolkit/core/panel.h"

#include "toolkit/core/build_shapes.h"
#include "toolkit/core/event.h"
#include "toolkit/windows/window.h"

namespace {

bool highlights(const Window& w) { return w.frameSet() > 0 && (w.flags() & HIGHLIGHT_ACTIVE) != 0; }

// A temporary interactor over an outline the size of the panel's frame, drawn over
// the panel inside the same parent. The caller deletes it, and the outline with it.
Interactor* newOutlineOver(Interactor& panel) {
  Window* panelWindow = panel.window;
  auto* tracker = new Interactor(build_shapes::newDragOutline(*panelWindow));
  const Canvas* parentClient = panel.parent->window->client();
  // insert expects a position relative to the parent's client: a frame at column 12 in a client
  // starting at column 2 gives 10.
  tracker->insert(panel.parent, static_cast<int16_t>(panelWindow->frame()->left() - parentClient->left()),
                  static_cast<int16_t>(panelWindow->frame()->top() - parentClient->top()));
  return tracker;
}

}  // namespace

Panel::Panel(int16_t style, int16_t flags, const uint8_t* palette)
    : Interactor(build_shapes::newPanelWindow(style, flags, palette)) {}

Panel::~Panel() = default;

void Panel::dragMove(Event* e) {
  if (!window->savesUnder()) return;
  if (!(window->flags() & OUTLINE_DRAG)) {
    Interactor::dragMove(e);
    return;
  }
  if (!parent) return;
  Interactor* tracker = newOutlineOver(*this);
  tracker->dragMove(e);
  // Takes the outline off the screen while the panel still stands where it was, so the background
  // put back is right; the object survives for its final frame to be read.
  tracker->detach();
  const Canvas* outline = tracker->window->frame();
  if (outline->left() != window->frame()->left() || outline->top() != window->frame()->top())
    moveTo(outline->left(), outline->top());
  delete tracker;
}

void Panel::dragResize(Event* e) {
  if (!build_shapes::outlineResize()) {
    Interactor::dragResize(e);
    return;
  }
  if (!window->isResizable()) return;
  if (!(window->flags() & OUTLINE_DRAG)) {
    Interactor::dragResize(e);
    return;
  }
  if (!parent) return;
  Interactor* tracker = newOutlineOver(*this);
  tracker->dragResize(e);
  tracker->detach();
  const Canvas* outline = tracker->window->frame();
  // resizeTo takes a client size, so the two border cells come off each way: a 30 x 10 outline
  // gives 28 x 8.
  if (outline->width() != window->frame()->width() || outline->height() != window->frame()->height())
    resizeTo(static_cast<int16_t>(outline->width() - 2), static_cast<int16_t>(outline->height() - 2));
  delete tracker;
}

void Panel::activate() {
  Interactor::activate();
  // The highlight is drawn after the base class has raised the panel, so it lands on the topmost
  // image.
  if (highlights(*window)) build_shapes::drawActiveFrame(*window);
}

void Panel::deactivate() {
  if (active != 1) return;
  if (highlights(*window)) window->drawFrame(0, 0);
  Interactor::deactivate();
}
