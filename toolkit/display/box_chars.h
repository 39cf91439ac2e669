#pragma once
#include <cstdint>

// The four box-character sets of frames, by set number: columns 0 to 3 the corners
// (top-left, bottom-left, top-right, bottom-right), 4 to 7 junctions, 8 the
// horizontal and 9 the vertical edge. Shared by every canvas and window.
extern const uint8_t boxChars[4][10];
