#pragma once
#include <cstdint>

// The look shared by every window of the text build. Palettes are 5 attribute
// bytes: 0 frame, 1 client text, 2 unused in text, 3 dialog controls, 4 highlighted
// menu entry.
extern const uint8_t colorSchemes[8][5];
// The rows of colorSchemes by the look of their frame and text: colorSchemes[CYAN_SCHEME].
enum ColorScheme : uint8_t {
  BLUE_SCHEME = 0,        // yellow text on blue
  CYAN_SCHEME = 1,        // black on cyan: the menu demos, the dialog demos' desktop
  RED_SCHEME = 2,         // black on red, light red frame
  GREY_SCHEME = 3,        // black on light grey: dialogs, their buttons and check boxes
  MONOCHROME_SCHEME = 4,  // white on black; appPalette's scheme at start
  WHITE_ON_RED_SCHEME = 5,
  GREEN_SCHEME = 6,     // white on green
  GRAPHICS_SCHEME = 7,  // the graphics demos' panels and menus
};
// Scheme 4 when the program starts; programs may copy another scheme into it.
extern uint8_t appPalette[5];
// The shadow side of the default flags (0x04: below and right).
extern int16_t shadowSide;
// Save-under, close box, shadow, outline drag, highlight when active.
extern int16_t windowFlags;
// Save-under, shadow, highlight when active.
extern int16_t controlFlags;
