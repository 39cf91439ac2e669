#pragma once
#include <cstdint>

// The resident mouse driver, software interrupt 0x33.
// Coordinates are driver units: 8 per text cell in text modes (0..639 x 0..199),
// pixels in graphics mode (0..639 x 0..479).
namespace pc {

struct MouseRegisters {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  const uint16_t* esdx = nullptr;  // function 9: the 16 screen-mask words, then the 16 cursor-mask words
};

// Services 0 (reset), 1 (show), 2 (hide), 3 (position and buttons), 4 (set position),
// 5 (press information), 6 (release information), 9 (graphics cursor).
// Does nothing when no driver is installed (VPC_MOUSE=off or no pointing device).
void mouseInterrupt(MouseRegisters& regs);

}  // namespace pc
