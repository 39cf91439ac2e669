#pragma once
#include <cstdint>

class Canvas;
class EventManager;
class Window;
struct Event;

// An object on the screen that receives events: it owns one window and the list of
// its child interactors, sits in its parent's list, and turns each dispatched code
// into one virtual call. Positions are absolute screen units unless said otherwise;
// "frame" is the window's frame canvas, "client" its client canvas.
class Interactor {
 public:
  // Takes ownership of window; the interactor starts detached, invisible, unparented.
  explicit Interactor(Window* window);
  Interactor(const Interactor&) = delete;
  Interactor& operator=(const Interactor&) = delete;
  // Detaches, then deletes the children and the window. A window that saves what is
  // under it leaves the screen as it was.
  virtual ~Interactor();

  // Geometry.
  // The parent's client canvas (its frame canvas when inFrame); null without a parent.
  virtual Canvas* bounds();
  // Moves the frame to (x, y), fitted into the parent, children following.
  virtual void placeAt(int16_t x, int16_t y, bool absolute);
  // Client size w x h, cut so that the frame fits in the parent.
  virtual void resize(int16_t w, int16_t h);
  // Hide, place, show; only windows with a save buffer move.
  virtual void moveTo(int16_t x, int16_t y);
  virtual void moveBy(int16_t dx, int16_t dy);
  // Follows the mouse with moveBy until the left button is released.
  virtual void dragMove(Event* e);
  // Client size at least 8 x 3 and at least every child's frame; resizable windows only.
  virtual void resizeTo(int16_t w, int16_t h);
  virtual void resizeBy(int16_t dw, int16_t dh);
  virtual void dragResize(Event* e);
  virtual bool isCovered();

  // Drawing and visibility.
  // Hook: the contents, drawn after the frame and the blank client.
  virtual void paint();
  virtual void draw();
  virtual void redraw();
  // Attaches to parent p with the frame at (x, y) of p's client, and draws.
  virtual void insert(Interactor* p, int16_t x, int16_t y);
  virtual void reopenAt(int16_t x, int16_t y);
  virtual void swapImage();
  virtual void hide();
  virtual void show();
  // Sets the flag on this interactor and all its descendants; nothing is drawn.
  virtual void setVisible(uint8_t v);
  virtual void raise();
  virtual void detach();

  // Focus.
  virtual void activate();
  virtual void deactivate();
  virtual void select();
  virtual void unselect(Event* e);
  virtual void setTarget(Event* e);

  // Mouse and keys.
  // Hook: Enter, or the left button released over this target.
  virtual void onEnter(Event* e);
  // Enter and leave act only while a mouse button is down.
  virtual void mouseEnter(Event* e);
  virtual void mouseLeave(Event* e);
  // Hook: nothing happened in this pass.
  virtual void onIdle(Event* e);
  // Gives up the target; a window with a close box is closed (hidden and detached).
  virtual void onEscape(Event* e);
  virtual void onLeftRelease(Event* e);
  virtual void onLeftPress(Event* e);
  // On the close box: posts Esc; on the bottom-right corner: resize; else move.
  virtual void onBorderPress(Event* e);
  // Hook: the left button is still down.
  virtual void onLeftHeld(Event* e);
  virtual void onKey(Event* e);
  virtual void onArrow(Event* e);
  virtual void dispatch(Event* e);

  Window* window;  // owned
  uint8_t active = 0;
  uint8_t visible = 0;
  uint8_t detached = 1;     // while 1, hide, show and setVisible do nothing
  uint8_t overlapMark = 0;  // scratch of the parent's restacking
  uint8_t inFrame = 0;      // lies in the parent's frame area rather than its client
  Interactor* parent = nullptr;
  Interactor* below = nullptr;
  Interactor* above = nullptr;
  EventManager* children;  // owned
};
