#include "toolkit/core/event_manager.h"

#include <algorithm>
#include <vector>

#include "toolkit/core/event.h"
#include "toolkit/core/interactor.h"
#include "toolkit/core/keyboard.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

// Every manager alive, so that a dying interactor can be removed from their hover
// fields. Never destroyed: managers may outlive static destruction.
std::vector<EventManager*>& liveManagers() {
  static auto* managers = new std::vector<EventManager*>;
  return *managers;
}

// The interactor after i in the Tab order among i's siblings, climbing to the parent's
// siblings when none is visible; the parent's first child is never chosen.
Interactor* nextSibling(Interactor* i) {
  Interactor* p = i->parent;
  if (!p) return i;
  EventManager* siblings = p->children;
  Interactor* c = siblings->bottom;
  while (c && !c->visible && c != siblings->firstChild) c = c->above;
  if (c && c != siblings->firstChild) return c;
  return nextSibling(p);
}

void linkOnTop(EventManager& list, Interactor* i) {
  i->above = nullptr;
  i->below = list.top;
  if (list.top) {
    list.top->above = i;
  } else {
    list.bottom = i;
  }
  list.top = i;
}

bool anyVisible(const EventManager& list) {
  for (Interactor* c = list.top; c; c = c->below)
    if (c->visible) return true;
  return false;
}

}  // namespace

EventManager::EventManager(Interactor* owner) : owner(owner) { liveManagers().push_back(this); }

EventManager::~EventManager() {
  Interactor* c = top;
  while (c) {
    Interactor* next = c->below;
    delete c;  // detaches it from this list
    c = next;
  }
  top = bottom = firstChild = hover = nullptr;
  std::vector<EventManager*>& managers = liveManagers();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void EventManager::add(Interactor* i) {
  if (!top) firstChild = i;
  linkOnTop(*this, i);
}

void EventManager::unlink(Interactor* i, bool toTop) {
  if (toTop && i == top) return;
  theMouse.cursorOff();
  const bool saving = i->window->savesUnder();
  bool marked = false;
  if (saving) {
    clearMarks(i);
    markOverlaps(i);
    marked = i->overlapMark != 0;
    if (!marked) {
      if (!toTop) i->hide();
    } else {
      // Front to back, then back to front: each window swaps with what is
      // really beneath it at that moment.
      for (Interactor* p = top; p; p = p->below) {
        if (p->overlapMark) p->hide();
        if (p == i) break;
      }
      for (Interactor* p = i->above; p; p = p->above)
        if (p->overlapMark) p->show();
    }
  }

  if (i->above) {
    i->above->below = i->below;
  } else {
    top = i->below;
  }
  if (i->below) {
    i->below->above = i->above;
  } else {
    bottom = i->above;
  }

  if (toTop) {
    linkOnTop(*this, i);
    if (marked) i->show();
  } else {
    i->above = i->below = nullptr;
  }
  theMouse.cursorOn();
}

void EventManager::clearMarks(Interactor* i) {
  for (Interactor* p = i; p; p = p->above) p->overlapMark = 0;
}

void EventManager::markOverlaps(Interactor* i) {
  for (Interactor* p = i->above; p; p = p->above) {
    if (p->visible && p->window->savesUnder() && i->window->overlaps(*p->window)) {
      i->overlapMark = 1;
      p->overlapMark = 1;
      markOverlaps(p);
    }
  }
}

void EventManager::hitTest(int16_t x, int16_t y, Interactor*& out) {
  for (Interactor* c = top; c; c = c->below) {
    if (c->visible && c->window->contains(x, y)) {
      Interactor* sub = nullptr;
      c->children->hitTest(x, y, sub);
      out = sub ? sub : c;
      return;
    }
  }
  const bool onOwner = owner && owner->visible && owner->window->contains(x, y);
  out = onOwner ? owner : nullptr;
}

Interactor* EventManager::nextFocus(Interactor* i) {
  if (!i) return nullptr;
  for (Interactor* c = i->children->bottom; c; c = c->above)
    if (c->visible) return c;
  return nextSibling(i);
}

void EventManager::routeKey(Event* e) {
  if (e->code != KEY_TAB && e->code != KEY_SHIFT_TAB) return;
  if (!e->target) {
    if (bottom && bottom->visible) bottom->setTarget(e);
  } else if (e->code == KEY_TAB) {
    if (Interactor* n = nextFocus(e->target)) n->setTarget(e);
  }
}

void EventManager::run(Event* e) {
  do {
    poll(e);
    e->code = e->next;
  } while (e->code != KEY_ALT_X && anyVisible(*this));
}

void EventManager::poll(Event* e) {
  if (e->code != 0 && e->target) {
    e->target->dispatch(e);
    return;
  }
  Interactor* hovered = nullptr;
  int16_t r = pollKey();
  if (r != 0) {
    e->code = r;
    routeKey(e);
  } else {
    r = theMouse.getEvent(e->x, e->y);
    // Enter and leave see the code found: a press counts even when its click
    // ended before this poll (press and release can arrive in one read).
    e->next = r;
    hitTest(e->x, e->y, hovered);
    if (hovered != hover) {
      if (hover) hover->mouseLeave(e);
      if (hovered) hovered->mouseEnter(e);
      hover = hovered;
    }
  }
  if (r != 0 && e->target != hovered) {
    if (e->target) e->target->mouseLeave(e);
    if (hovered) hovered->mouseEnter(e);
  } else if (r == 0 && e->target) {
    r = EVENT_IDLE;
  }
  e->next = r;
}

void EventManager::forget(Interactor* gone) {
  for (EventManager* m : liveManagers())
    if (m->hover == gone) m->hover = nullptr;
}
