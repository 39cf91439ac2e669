/*
 * Runs a push button's action only while active is 1; a null action is skipped.
 */
#include "toolkit/graphics/push_action.h"

#include "toolkit/core/panel.h"

void choosePushButton(Panel& button, PushAction action, Event& e) {
  if (button.active != 1) {
    button.unselect(&e);
    return;
  }
  if (action) action(button, e);
}
