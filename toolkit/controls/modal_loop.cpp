#include "toolkit/controls/modal_loop.h"

#include "toolkit/controls/push_button.h"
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

PushButton* runModalDialog(Interactor* dialog, Event* e, bool waitForRelease) {
  Interactor* receiver = nullptr;
  do {
    // A poll with a code in hand dispatches it to the target: a push button that gets
    // it and ends the loop was chosen.
    receiver = e->code != 0 ? e->target : nullptr;
    dialog->children->poll(e);
    e->code = e->next;
  } while (!closes(dialog, *e));
  PushButton* chosen = nullptr;
  if (e->code == KEY_ESC) {
    if (receiver && receiver->parent == dialog) chosen = dynamic_cast<PushButton*>(receiver);
    dialog->onEscape(e);
    if (waitForRelease) swallowLeftRelease(theMouse, e->x, e->y);
    e->next = 0;
  }
  // After Alt-X the target may be the dialog or one of its children.
  if (within(e->target, dialog)) e->target = nullptr;
  return chosen;
}

void runModalLoop(Interactor* dialog, Event* e, bool waitForRelease) {
  runModalDialog(dialog, e, waitForRelease);
  delete dialog;
}
