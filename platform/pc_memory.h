#pragma once
#include <cstdint>

// The parts of real-mode PC memory that programs address directly: the BIOS data
// area (segment 0x0040), the monochrome and colour text buffers (0xB000 and 0xB800,
// one 64 KB block) and the ROM stub the mouse interrupt vector points at.
namespace pc {

// Address of segment:offset, or nullptr outside the emulated regions.
// The offset wraps within its segment, as a far pointer's offset does.
uint8_t* farPointer(uint16_t segment, uint16_t offset);

// BIOS video service, interrupt 0x10 function 0x0F: current mode and active page.
// Mode 3 normally, 7 with VPC_VIDEO=mono, 0x12 while graphics mode is on.
void biosVideoState(uint8_t& mode, uint8_t& page);

// DOS get-interrupt-vector, interrupt 0x21 function 0x35.
// Vector 0x33 is 0000:0000 when no mouse driver is installed.
void getInterruptVector(uint8_t vector, uint16_t& segment, uint16_t& offset);

constexpr uint16_t kColorTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kBiosVideoModeOffset = 0x0049;
constexpr uint16_t kBiosCursorOffset = 0x0050;  // page 0's text cursor: column, then row
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextPageBytes = 4096;
constexpr int kTextPages = 8;

}  // namespace pc
