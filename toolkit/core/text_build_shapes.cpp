#include "toolkit/core/build_shapes.h"
#include "toolkit/windows/framed_window.h"
#include "toolkit/windows/outline_window.h"

extern "C" const char pcsuite_text_toolkit_build = 1;
extern "C" const char pcsuite_one_toolkit_build_only = 1;

namespace build_shapes {

Window* newPanelWindow(int16_t style, int16_t flags, const uint8_t* palette) {
  return new FramedWindow(style, flags, palette);
}

// One line around the panel's client size.
Window* newDragOutline(const Window& panel) {
  auto* outline = new OutlineWindow(panel.palette());
  outline->resize(panel.client()->width(), panel.client()->height());
  return outline;
}

bool outlineResize() { return true; }

// As many frame lines as the panel has, double (box set 2).
void drawActiveFrame(Window& window) { window.drawFrame(static_cast<uint8_t>(0x20 + window.frameCount()), 0); }

void leaveScreenMode() {}

}  // namespace build_shapes
