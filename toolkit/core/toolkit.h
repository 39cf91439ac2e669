#pragma once
#include <cstdint>

#include "toolkit/core/desktop.h"

// Makes the desktop with the given palette, clears theEvent and starts the mouse.
// mouseMode 0: no mouse; 1: a mouse is required, and without one the program ends
// with "Unable to initialize mouse." and status 1; other values: a mouse if present.
void toolkitStart(int16_t mouseMode, const uint8_t* palette);
