#pragma once
#include <cstdint>

class Panel;

// The mouse modes of toolkitStart, in both builds.
constexpr int16_t NO_MOUSE = 0;          // the mouse is not started, even when there is one
constexpr int16_t MOUSE_REQUIRED = 1;    // without one the program ends: "Unable to initialize mouse."
constexpr int16_t MOUSE_IF_PRESENT = 2;  // a mouse when there is one, the keyboard alone otherwise

// The root interactor: covers the screen (in the graphics build, all but its last
// column and row), is never drawn, and holds every top-level interactor of the
// program. Made by toolkitStart; null before it and after toolkitEnd.
extern Panel* desktop;

// Runs the desktop's loop, the last inserted interactor first being the target,
// until Alt-X or until no top-level interactor is visible.
void toolkitRun();

// Deletes the desktop and everything in it, each window leaving the screen as it
// was beneath it, hides the mouse and leaves the build's screen mode (the graphics
// build leaves graphics mode).
void toolkitEnd();
