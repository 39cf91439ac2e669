#pragma once
#include <cstdint>

namespace pc {

// How a terminal draws a cell: its glyph (a code page 437 byte) and the pen.
// Colours are ANSI indices 0-15, or kDefaultColour on a terminal without colours.
struct CellLook {
  static constexpr uint8_t kDefaultColour = 0xFF;

  uint8_t glyph = 0x20;
  uint8_t foreground = kDefaultColour;
  uint8_t background = kDefaultColour;
  bool bold = false;
  bool underline = false;
  bool reverse = false;

  bool samePen(const CellLook& other) const;
  bool operator==(const CellLook&) const = default;
};

// The look of a cell of video memory: the PC's 16 colours on a terminal of 16 colours,
// bright foregrounds as bold on one of 8, and the attributes of a monochrome adapter
// (mode 7, or a terminal without colours): normal, bright, underline, reverse, invisible.
CellLook lookOfCell(uint8_t character, uint8_t attribute, bool monochrome, int colours);

}  // namespace pc
