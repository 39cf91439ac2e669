/*
 * Supplies the graphics build's side of the build_shapes functions: the window class of a panel,
 * its drag outline, its active frame and the way out of the screen mode.
 */
#include <cstring>

#include "platform/graphics/graphics.h"
#include "toolkit/core/build_shapes.h"
#include "toolkit/graphics/framed_window.h"
#include "toolkit/graphics/outline_window.h"
#include "toolkit/windows/look_and_feel.h"

extern "C" const char pcsuite_graphics_toolkit_build = 1;
// An external C name can have one definition per program, so linking a second file that defines it
// fails.
extern "C" const char pcsuite_one_toolkit_build_only = 1;

namespace build_shapes {

Window* newPanelWindow(int16_t style, int16_t flags, const uint8_t* palette) {
  return new FramedWindow(style, flags, palette);
}

// Exactly the panel's frame, drawn in colour 15.
Window* newDragOutline(const Window& panel) {
  uint8_t palette[5];
  std::memcpy(palette, colorSchemes[4], sizeof palette);
  // OutlineWindow::drawFrame falls back on palette()[0] when attr is 0; the low nibble of 0xFF is
  // the line colour, 15.
  palette[0] = 0xFF;
  auto* outline = new OutlineWindow(palette);
  outline->resize(panel.frame()->width(), panel.frame()->height());
  return outline;
}

bool outlineResize() { return false; }

// The panel's own frame in the highlight attribute.
void drawActiveFrame(Window& window) { window.drawFrame(0, window.palette()[3]); }

void leaveScreenMode() { closegraph(); }

}  // namespace build_shapes
