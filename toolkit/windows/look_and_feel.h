#pragma once
#include <cstdint>

// The look shared by every window of the text build. Palettes are 5 attribute
// bytes: 0 frame, 1 client text, 2 unused in text, 3 dialog controls, 4 highlighted
// menu entry.
extern const uint8_t colorSchemes[8][5];
// Scheme 4 when the program starts; programs may copy another scheme into it.
extern uint8_t appPalette[5];
// The shadow side of the default flags (0x04: below and right).
extern int16_t shadowSide;
// Save-under, close box, shadow, outline drag, highlight when active.
extern int16_t windowFlags;
// Save-under, shadow, highlight when active.
extern int16_t controlFlags;
