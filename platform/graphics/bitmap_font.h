#pragma once
#include <cstdint>

namespace pc {

// The default font: 8 x 8 pixel cells, glyphs for printable ASCII (0x20 to 0x7E);
// other codes are blank cells.
namespace bitmap_font {

constexpr int kCellSize = 8;

// Row 0 to 7 of a glyph, bit 7 the leftmost pixel.
uint8_t row(uint8_t code, int row);

}  // namespace bitmap_font
}  // namespace pc
