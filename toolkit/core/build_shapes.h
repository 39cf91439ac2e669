#pragma once
#include <cstdint>

class Window;

// What differs between the text and the graphics build, as the shared toolkit sees
// it. Each build's library (toolkit_text, toolkit_graphics) defines these once; a
// program links exactly one of them, which CMake enforces.
namespace build_shapes {

// The window a new panel owns, a FramedWindow of the build.
Window* newPanelWindow(int16_t style, int16_t flags, const uint8_t* palette);

// The outline dragged over a panel to move or resize it, owned by the caller.
Window* newDragOutline(const Window& panel);

// Whether an outline-dragging panel also resizes through its outline; without it the
// panel resizes itself as the mouse moves.
bool outlineResize();

// Draws an active panel's frame in the build's highlight.
void drawActiveFrame(Window& window);

// Leaves the build's screen mode once the desktop is gone.
void leaveScreenMode();

}  // namespace build_shapes

// Each build's seam defines the marker of its build, which that build's toolkitStart
// refers to, and both define pcsuite_one_toolkit_build_only. A program whose link takes
// in both seams, from the libraries of both builds, then fails to link with "multiple
// definition of pcsuite_one_toolkit_build_only" instead of drawing with the other
// build's windows. The names are C names, for the installed pkg-config files.
extern "C" const char pcsuite_text_toolkit_build;
extern "C" const char pcsuite_graphics_toolkit_build;
extern "C" const char pcsuite_one_toolkit_build_only;
