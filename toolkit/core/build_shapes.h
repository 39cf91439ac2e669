#pragma once
#include <cstdint>
#include <cstring>

// The window classes of this build, and the points where a panel differs between the
// builds. The graphics build compiles the shared sources with TOOLKIT_GRAPHICS_BUILD.
#ifdef TOOLKIT_GRAPHICS_BUILD
#include "toolkit/graphics/framed_window.h"
#include "toolkit/graphics/outline_window.h"
#include "toolkit/windows/look_and_feel.h"
#else
#include "toolkit/windows/framed_window.h"
#include "toolkit/windows/outline_window.h"
#endif

namespace build_shapes {

#ifdef TOOLKIT_GRAPHICS_BUILD

// Without an outline resize, a panel resizes itself as the mouse moves.
constexpr bool kOutlineResize = false;

// The outline of a dragged panel: exactly its frame, drawn in colour 15.
inline OutlineWindow* newDragOutline(const Window& panel) {
  uint8_t palette[5];
  std::memcpy(palette, colorSchemes[4], sizeof palette);
  palette[0] = 0xFF;
  auto* outline = new OutlineWindow(palette);
  outline->resize(panel.frame()->width(), panel.frame()->height());
  return outline;
}

// An active panel shows its own frame in the highlight attribute.
inline void drawActiveFrame(Window& window) { window.drawFrame(0, window.palette()[3]); }

#else

constexpr bool kOutlineResize = true;

// The outline of a dragged panel: one line around the panel's client size.
inline OutlineWindow* newDragOutline(const Window& panel) {
  auto* outline = new OutlineWindow(panel.palette());
  outline->resize(panel.client()->width(), panel.client()->height());
  return outline;
}

// An active panel shows as many frame lines, double (box set 2).
inline void drawActiveFrame(Window& window) { window.drawFrame(static_cast<uint8_t>(0x20 + window.frameCount()), 0); }

#endif

}  // namespace build_shapes
