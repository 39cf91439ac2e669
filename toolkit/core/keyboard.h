#pragma once
#include <cstdint>

// The next key code, taken from the BIOS keyboard buffer, or 0 when no key waits.
// Never waits.
int16_t pollKey();

// True for the numeric keypad's arrows with Shift (0x4838, 0x4B34, 0x4D36, 0x5032),
// the keys that move windows.
bool isShiftedArrow(int16_t key);
