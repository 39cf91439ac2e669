#include "toolkit/core/desktop.h"

#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"

Panel* desktop = nullptr;

void toolkitRun() {
  EventManager* topLevel = desktop->children;
  if (topLevel->top) topLevel->top->setTarget(&theEvent);
  topLevel->run(&theEvent);
}
