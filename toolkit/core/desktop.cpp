/*
 * Runs the root interactor's loop and tears it down, deleting the windows before the screen mode
 * is left because they restore what lay beneath them.
 */
#include "toolkit/core/desktop.h"

#include "toolkit/core/build_shapes.h"
#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/mouse/mouse.h"

Panel* desktop = nullptr;

void toolkitRun() {
  EventManager* topLevel = desktop->children;
  if (topLevel->top) topLevel->top->setTarget(&theEvent);
  topLevel->run(&theEvent);
}

void toolkitEnd() {
  delete desktop;
  desktop = nullptr;
  theMouse.hide();
  build_shapes::leaveScreenMode();
}
