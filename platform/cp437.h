#pragma once
#include <cstdint>
#include <string_view>

// Code page 437 as Unicode: every one of the 256 codes is a printable character
// (0x00 a blank, 0x01 a smiley, 0x1B a left arrow, 0x7F a house, box drawing...),
// so no byte of video memory is ever sent to a terminal as a control character.
namespace pc::cp437 {

char32_t toUnicode(uint8_t code);

// The UTF-8 bytes of toUnicode(code), 1 to 3 bytes.
std::string_view utf8(uint8_t code);

// The code whose glyph is u, or -1 when code page 437 has no such glyph.
int fromUnicode(char32_t u);

}  // namespace pc::cp437
