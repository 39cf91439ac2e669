#pragma once
#include <cstdint>

class Panel;

// The root interactor: covers the screen, is never drawn, and holds every top-level
// interactor of the program. Null before toolkitStart and after toolkitEnd.
extern Panel* desktop;

// Makes the desktop with the given palette, clears theEvent and starts the mouse.
// mouseMode 0: no mouse; 1: a mouse is required, and without one the program ends
// with "Unable to initialize mouse." and status 1; other values: a mouse if present.
void toolkitStart(int16_t mouseMode, const uint8_t* palette);
// Runs the desktop's loop, the last inserted interactor first being the target,
// until Alt-X or until no top-level interactor is visible.
void toolkitRun();
// Deletes the desktop and everything in it, each window leaving the screen as it
// was beneath it, and hides the mouse.
void toolkitEnd();
