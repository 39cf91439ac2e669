#pragma once
#include <cstdint>

struct Event;
class Interactor;

// The child list of one interactor, in stacking order, and the event loop that the
// root's list runs. Children are linked through their `below` and `above` fields;
// the list owns them and deletes them with itself.
class EventManager {
 public:
  explicit EventManager(Interactor* owner);
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;
  virtual ~EventManager();

  // Inserts i at the top of the stack.
  virtual void add(Interactor* i);
  // Takes i out of the stack (toTop false) or moves it to the top, hiding and
  // showing exactly the windows that cover it so that every save buffer stays right.
  virtual void unlink(Interactor* i, bool toTop);
  // Clears the overlap mark of i and of every child above it.
  virtual void clearMarks(Interactor* i);
  // Marks the visible saving windows above i that cover it, directly or in a chain.
  virtual void markOverlaps(Interactor* i);
  // The deepest visible interactor at absolute (x, y), the topmost at each level.
  virtual void hitTest(int16_t x, int16_t y, Interactor*& out);
  // The interactor Tab selects after i, or null.
  virtual Interactor* nextFocus(Interactor* i);
  // Tab and Shift-Tab.
  virtual void routeKey(Event* e);
  // Polls and dispatches until Alt-X or until no child is visible.
  virtual void run(Event* e);
  // One pass: dispatches a pending code, or reads one key or one mouse event.
  virtual void poll(Event* e);

  // Clears every hover pointer that names an interactor being destroyed.
  static void forget(Interactor* gone);

  Interactor* top = nullptr;
  Interactor* bottom = nullptr;
  Interactor* owner = nullptr;
  Interactor* hover = nullptr;       // under the mouse at the last mouse poll
  Interactor* firstChild = nullptr;  // the child added to an empty list; Tab skips it
};
