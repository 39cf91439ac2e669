#pragma once
#include <cstdint>

class Panel;

// The root interactor: covers the screen but for its last column and row, is never
// drawn, and holds every top-level interactor. Null before toolkitStart and after
// toolkitEnd.
extern Panel* desktop;

// Enters graphics mode (driver 0 detects; the driver and mode chosen are written
// back), starts the mouse in pixels, sets the text style (textFont, horizontal,
// size 4) that every canvas measures its lines in, and makes the desktop.
// mouseMode 0: no mouse; 1: a mouse is required; other values: a mouse if present.
// Ends the program with status 1 and "Graphics error: <message>" when graphics mode
// cannot be entered, or with "Unable to initialize mouse." (after leaving graphics
// mode) when a required mouse is missing; neither has a line end.
void toolkitStart(int16_t mouseMode, int16_t& graphDriver, int16_t& graphMode, const char* driverPath,
                  int16_t textFont);
// Runs the desktop's loop, the last inserted interactor first being the target,
// until Alt-X or until no top-level interactor is visible.
void toolkitRun();
// Deletes the desktop and everything in it, each window leaving the screen as it
// was beneath it, hides the mouse and leaves graphics mode.
void toolkitEnd();
