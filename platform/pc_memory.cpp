/*
 * Answers real-mode address, video mode and interrupt vector queries from the machine, starting
 * its back end only for vector 0x33.
 */
#include "platform/pc_memory.h"

#include "platform/machine.h"

namespace pc {

uint8_t* farPointer(uint16_t segment, uint16_t offset) {
  // B800:00A0 becomes 0xB8000 + 0xA0 = 0xB80A0.
  return Machine::memoryOnly().memory((static_cast<uint32_t>(segment) << 4) + offset);
}

void biosVideoState(uint8_t& mode, uint8_t& page) {
  mode = Machine::memoryOnly().videoMode();
  page = 0;
}

void getInterruptVector(uint8_t vector, uint16_t& segment, uint16_t& offset) {
  segment = 0;
  offset = 0;
  if (vector == 0x33 && Machine::get().mouse().installed()) segment = 0xC800;
}

}  // namespace pc
