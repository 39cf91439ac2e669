/*
 * Starts graphics mode, mouse, text style and desktop in that order. Graphics comes first because
 * the mouse mode and the desktop's size are read from the running screen.
 */
#include "toolkit/graphics/graphics_toolkit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/graphics/graphics.h"
#include "toolkit/core/build_shapes.h"
#include "toolkit/core/event.h"
#include "toolkit/core/panel.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/look_and_feel.h"

namespace {

constexpr int16_t kLowResolutionMaxX = 319;
constexpr int16_t kCharacterSize = 4;
const uint8_t* const kDesktopScheme = colorSchemes[4];
// Takes the graphics build's seam into every program that starts this build.
[[gnu::used]] const char* const kBuildMarker = &pcsuite_graphics_toolkit_build;

// A 320-pixel screen (getmaxx() is 319) takes MOUSE_HALF_X whatever the driver.
int16_t mouseModeForScreen(int16_t graphDriver) {
  if (getmaxx() == kLowResolutionMaxX) return MOUSE_HALF_X;
  return graphDriver == DETECT ? MOUSE_MODE6 : MOUSE_PIXELS;
}

}  // namespace

void toolkitStart(int16_t mouseMode, int16_t& graphDriver, int16_t& graphMode, const char* driverPath,
                  int16_t textFont) {
  initgraph(&graphDriver, &graphMode, driverPath);
  // Reading graphresult resets it, so the code is kept for the message.
  const int16_t result = graphresult();
  if (result != grOk) {
    std::printf("Graphics error: %s", grapherrormsg(result));
    std::exit(1);
  }
  if (mouseMode != NO_MOUSE) {
    theMouse.init(mouseModeForScreen(graphDriver));
    if (theMouse.isPresent() == 0 && mouseMode == MOUSE_REQUIRED) {
      // Graphics mode is left first so that the message appears on the text screen.
      closegraph();
      std::fputs("Unable to initialize mouse.", stdout);
      std::exit(1);
    }
  }
  // Must come before the desktop is made: a GraphicsCanvas measures its line height once, at
  // construction.
  settextstyle(textFont, HORIZ_DIR, kCharacterSize);
  desktop = new Panel(0, 0, kDesktopScheme);
  desktop->resize(getmaxx(), getmaxy());
  theEvent = Event{};
}
