/*
 * Start-up builds the desktop panel before touching the mouse, because the message for a missing
 * required mouse is drawn in the desktop's window.
 */
#include "toolkit/core/toolkit.h"

#include <cstdlib>

#include "toolkit/core/build_shapes.h"
#include "toolkit/core/event.h"
#include "toolkit/core/panel.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

// Takes the text build's seam into every program that starts this build.
[[gnu::used]] const char* const kBuildMarker = &pcsuite_text_toolkit_build;

}  // namespace

void toolkitStart(int16_t mouseMode, const uint8_t* palette) {
  desktop = new Panel(0, 0, palette);
  theEvent = Event{};
  // Without a mouse, theMouse is left uninitialised here, but desktop and theEvent are already
  // set.
  if (mouseMode == NO_MOUSE) return;
  theMouse.init(MOUSE_CELLS);
  if (theMouse.isPresent() == 0 && mouseMode == MOUSE_REQUIRED) {
    desktop->window->clear(0x20, 0);
    desktop->window->putChars(0, 0, "Unable to initialize mouse.");
    std::exit(1);
  }
}
