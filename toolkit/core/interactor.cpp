/*
 * Gives everything on the screen its geometry, save-under drawing, focus and event handling. The
 * loop passes a code to dispatch, which calls one handler; a handler may leave a code in next, and
 * the loop dispatches that in its following pass. Moves and resizes hide the window at its old
 * place before its geometry changes, so that the saved background goes back where it came from.
 * The flags visible and detached decide whether hide and show do anything, and they must be
 * changed in the order the methods here use.
 */
#include "toolkit/core/interactor.h"

#include <algorithm>

#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/keyboard.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kMinClientWidth = 8;
constexpr int16_t kMinClientHeight = 3;

// Coordinates are 16 bits and wrap as they do on the PC.
int16_t sum(int a, int b) { return static_cast<int16_t>(a + b); }

// A button is down, or the loop's poll found a press whose button is already up again.
bool buttonHeld(const Event* e) {
  return theMouse.buttons() != 0 || e->next == MOUSE_LPRESSED || e->next == MOUSE_RPRESSED;
}

// Where the shadow of i may be painted: its bounds, or its own area without a parent.
const Canvas& shadowBounds(Interactor& i) {
  const Canvas* b = i.bounds();
  return b ? *b : *i.window->area();
}

// Applies each mouse movement to step until the left button is released; the
// release is consumed, so no code is left pending.
template <typename Step>
void followDrag(Event* e, Step step) {
  theMouse.hasMoved();
  int16_t code;
  do {
    if (theMouse.hasMoved()) step(theMouse.dx, theMouse.dy);
    code = theMouse.getEvent(e->x, e->y);
  } while (code != MOUSE_LUP);
  e->next = 0;
}

}  // namespace

Interactor::Interactor(Window* window) : window(window), children(new EventManager(this)) {}

Interactor::~Interactor() {
  // The loop may still hold this interactor as its target or under the mouse.
  EventManager::forget(this);
  if (theEvent.target == this) theEvent.target = nullptr;
  // No other child takes over this role: Tab then skips none, until a child is added to an empty
  // list.
  if (parent && parent->children->firstChild == this) parent->children->firstChild = nullptr;
  // Must come before the window is deleted, because unlinking still asks the window and hides it.
  // Hiding also clears the children's visible flags, so their own removal swaps no image.
  detach();
  delete children;
  delete window;
}

Canvas* Interactor::bounds() {
  if (!parent) return nullptr;
  return inFrame ? parent->window->frame() : parent->window->client();
}

void Interactor::placeAt(int16_t x, int16_t y, bool absolute) {
  if (!parent) {
    window->moveTo(x, y);
    return;
  }
  Canvas* b = bounds();
  if (!absolute) {
    x = sum(x, b->left());
    y = sum(y, b->top());
  }
  int16_t w = window->frame()->width();
  int16_t h = window->frame()->height();
  b->fitRect(x, y, w, h);
  // The offset is taken after fitting and before the move, so children shift by the distance
  // really travelled: a move of 5 columns cut to 3 shifts them by 3. The window moves first
  // because each child is fitted into its parent's new client.
  const int16_t dx = sum(x, -window->frame()->left());
  const int16_t dy = sum(y, -window->frame()->top());
  window->moveTo(x, y);
  for (Interactor* c = children->top; c; c = c->below)
    c->placeAt(sum(c->window->frame()->left(), dx), sum(c->window->frame()->top(), dy), true);
}

void Interactor::resize(int16_t w, int16_t h) {
  window->resize(w, h);
  if (!parent) return;
  const int16_t frameW = window->frame()->width();
  const int16_t frameH = window->frame()->height();
  int16_t fitW = frameW;
  int16_t fitH = frameH;
  bounds()->clampSize(fitW, fitH);
  // What the frame has too much is taken off the client: a frame of 20 cut to 16 turns a client
  // width of 18 into 14.
  if (fitW < frameW || fitH < frameH)
    window->resize(sum(window->client()->width(), fitW - frameW), sum(window->client()->height(), fitH - frameH));
}

void Interactor::moveTo(int16_t x, int16_t y) {
  if (!window->savesUnder()) return;
  hide();
  placeAt(x, y, true);
  show();
}

void Interactor::moveBy(int16_t dx, int16_t dy) {
  moveTo(sum(window->frame()->left(), dx), sum(window->frame()->top(), dy));
}

void Interactor::dragMove(Event* e) {
  followDrag(e, [this](int16_t dx, int16_t dy) { moveBy(dx, dy); });
}

void Interactor::resizeTo(int16_t w, int16_t h) {
  if (!window->isResizable()) return;
  int16_t minW = kMinClientWidth;
  int16_t minH = kMinClientHeight;
  for (Interactor* c = children->top; c; c = c->below) {
    minW = std::max(minW, c->window->frame()->width());
    minH = std::max(minH, c->window->frame()->height());
    // Children leave the screen before the parent, topmost first; otherwise their save buffers
    // would put old contents back over the redrawn parent.
    c->hide();
  }
  w = std::max(w, minW);
  h = std::max(h, minH);
  hide();
  resize(w, h);
  // The larger frame may no longer fit at its old corner, so the same position is fitted into the
  // parent again.
  placeAt(window->frame()->left(), window->frame()->top(), true);
  // Drawn afresh instead of shown, because the background has to be saved again for the new size.
  redraw();
  for (Interactor* c = children->bottom; c; c = c->above) {
    c->placeAt(c->window->frame()->left(), c->window->frame()->top(), true);
    // Children return from the bottom up, each saving what now lies beneath it; closed ones stay
    // hidden.
    if (!c->detached) c->show();
  }
}

void Interactor::resizeBy(int16_t dw, int16_t dh) {
  resizeTo(sum(window->client()->width(), dw), sum(window->client()->height(), dh));
}

void Interactor::dragResize(Event* e) {
  followDrag(e, [this](int16_t dw, int16_t dh) { resizeBy(dw, dh); });
}

bool Interactor::isCovered() {
  for (Interactor* p = above; p; p = p->above)
    if (p->window->overlaps(*window)) return true;
  return false;
}

void Interactor::paint() {}

void Interactor::draw() {
  theMouse.cursorOff();
  visible = 1;
  // Saved before the frame and shadow are drawn, or the buffer would hold the window's own image.
  // paint comes last because clear blanks the client.
  if (window->savesUnder()) window->saveUnder(shadowBounds(*this));
  window->drawFrame(0, 0);
  window->shadows(shadowBounds(*this), 0, 1);
  window->clear(0x20, 0);
  paint();
  theMouse.cursorOn();
}

void Interactor::redraw() { draw(); }

void Interactor::insert(Interactor* p, int16_t x, int16_t y) {
  parent = p;
  p->children->add(this);
  detached = 0;
  // The size is unchanged, but now that a parent is set, resize cuts it to fit there.
  resize(window->client()->width(), window->client()->height());
  placeAt(x, y, false);
  draw();
}

void Interactor::reopenAt(int16_t x, int16_t y) {
  // Cleared first, since show, which raise ends with, does nothing while detached is set.
  detached = 0;
  placeAt(x, y, false);
  raise();
}

void Interactor::swapImage() {
  const Canvas* b = parent ? parent->window->client() : window->area();
  // Reads visible before hide or show changes it, so hiding passes 1 and showing passes 0.
  window->swapUnder(*b, visible == 1 ? 1 : 0);
}

void Interactor::hide() {
  if (detached || !visible) return;
  swapImage();
  setVisible(0);
}

void Interactor::show() {
  if (detached || visible) return;
  swapImage();
  setVisible(1);
}

void Interactor::setVisible(uint8_t v) {
  if (detached) return;
  // The recursion stops at a detached child, so a closed subtree stays hidden when its parent is
  // shown again.
  for (Interactor* c = children->top; c; c = c->below) c->setVisible(v);
  visible = v;
}

void Interactor::raise() {
  if (parent) {
    // Ancestors come up first, so the whole chain ends on top of its siblings. An interactor
    // already on top is not restacked, and show then only acts on a hidden one.
    parent->raise();
    parent->children->unlink(this, true);
  }
  show();
}

void Interactor::detach() {
  if (!parent) return;
  parent->children->unlink(this, false);
  parent = nullptr;
}

void Interactor::activate() {
  raise();
  active = 1;
}

void Interactor::deactivate() { active = 0; }

void Interactor::select() {
  if (active != 1) activate();
}

void Interactor::unselect(Event* e) {
  if (active) deactivate();
  if (e->target == this) e->target = nullptr;
}

void Interactor::setTarget(Event* e) {
  if (e->target != this) {
    // The old target is deactivated before the new one is activated, so the two are not active
    // together.
    if (e->target) e->target->unselect(e);
    e->target = this;
    select();
  }
  // Zeroed even when the target stays the same; a handler that posts a code must do so after this
  // call.
  e->next = 0;
}

void Interactor::onEnter(Event*) {}

void Interactor::mouseEnter(Event* e) {
  if (buttonHeld(e)) setTarget(e);
}

void Interactor::mouseLeave(Event* e) {
  if (buttonHeld(e)) unselect(e);
}

void Interactor::onIdle(Event*) {}

void Interactor::onEscape(Event* e) {
  unselect(e);
  if (!window->hasCloseBox()) return;
  // hide must run before detached is set, as it returns early on a detached interactor.
  hide();
  detached = 1;
}

void Interactor::onLeftRelease(Event* e) { onEnter(e); }

void Interactor::onLeftPress(Event* e) {
  // Comes before the border test, because setTarget zeroes next and would wipe the Esc that a
  // close box posts.
  setTarget(e);
  if (window->borderContains(e->x, e->y)) onBorderPress(e);
}

void Interactor::onBorderPress(Event* e) {
  const Canvas* frame = window->frame();
  if (window->closeBoxContains(e->x, e->y)) {
    // The close happens in the loop's next pass, when this Esc is dispatched to onEscape.
    e->next = KEY_ESC;
    e->target = this;
  } else if (e->x == frame->right() && e->y == frame->bottom() && frame->width() > 1 && frame->height() > 1) {
    // Only a frame more than one cell wide and high has a resize corner; on a thinner one that
    // cell drags the window.
    dragResize(e);
  } else {
    dragMove(e);
  }
}

void Interactor::onLeftHeld(Event*) {}

void Interactor::onKey(Event* e) {
  if (e->code == KEY_ENTER) {
    onEnter(e);
    e->code = 0;
  } else if (isShiftedArrow(e->code)) {
    onArrow(e);
    e->code = 0;
  }
}

void Interactor::onArrow(Event* e) {
  switch (e->code) {
    case KEY_SHIFT_UP: moveBy(0, -1); break;
    case KEY_SHIFT_LEFT: moveBy(-1, 0); break;
    case KEY_SHIFT_RIGHT: moveBy(1, 0); break;
    case KEY_SHIFT_DOWN: moveBy(0, 1); break;
    default: break;
  }
}

void Interactor::dispatch(Event* e) {
  // Cleared before the handler runs, so whatever next holds afterwards was posted by the handler.
  e->next = 0;
  switch (e->code) {
    case EVENT_NONE:
    case EVENT_IGNORED: break;
    case KEY_ESC: onEscape(e); break;
    case MOUSE_LPRESSED: onLeftPress(e); break;
    case MOUSE_LDOWN: onLeftHeld(e); break;
    case MOUSE_LUP: onLeftRelease(e); break;
    case EVENT_MOUSE_ENTER: mouseEnter(e); break;
    case EVENT_MOUSE_LEAVE: mouseLeave(e); break;
    case EVENT_IDLE: onIdle(e); break;
    // Codes without a case of their own end here too; onKey ignores all but Enter and the shifted
    // arrows.
    default: onKey(e); break;
  }
}
