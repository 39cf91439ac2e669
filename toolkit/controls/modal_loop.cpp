#include "toolkit/controls/modal_loop.h"

#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/interactor.h"
#include "toolkit/mouse/mouse.h"

namespace {

bool closes(const Interactor* dialog, const Event& e) {
  return e.code == KEY_ALT_X || (dialog->active && e.code == KEY_ESC && e.target == dialog);
}

bool within(const Interactor* i, const Interactor* dialog) {
  for (; i; i = i->parent)
    if (i == dialog) return true;
  return false;
}

}  // namespace

void runModalLoop(Interactor* dialog, Event* e, bool waitForRelease) {
  do {
    dialog->children->poll(e);
    e->code = e->next;
  } while (!closes(dialog, *e));
  if (e->code == KEY_ESC) {
    dialog->onEscape(e);
    if (waitForRelease) swallowLeftRelease(theMouse, e->x, e->y);
    e->next = 0;
  }
  // After Alt-X the target may be the dialog or one of its children.
  if (within(e->target, dialog)) e->target = nullptr;
  delete dialog;
}
