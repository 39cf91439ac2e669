#pragma once
#include <cstdint>

// BIOS keyboard service, interrupt 0x16. Codes are scan code * 256 + character.
namespace pc {

// cmd 0: wait for a key and remove it from the buffer; returns its code.
// cmd 1: the code of the waiting key without removing it, or 0 when none waits.
// cmd 2: shift flags (always 0 here).
uint16_t bioskey(int cmd);

}  // namespace pc
