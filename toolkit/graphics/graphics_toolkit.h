#pragma once
#include <cstdint>

#include "toolkit/core/desktop.h"

// Enters graphics mode (driver 0 detects; the driver and mode chosen are written
// back), starts the mouse in pixels, sets the text style (textFont, horizontal,
// size 4) that every canvas measures its lines in, and makes the desktop.
// mouseMode 0: no mouse; 1: a mouse is required; other values: a mouse if present.
// Ends the program with status 1 and "Graphics error: <message>" when graphics mode
// cannot be entered, or with "Unable to initialize mouse." (after leaving graphics
// mode) when a required mouse is missing; neither has a line end.
void toolkitStart(int16_t mouseMode, int16_t& graphDriver, int16_t& graphMode, const char* driverPath,
                  int16_t textFont);
