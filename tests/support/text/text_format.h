#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Text the screen readers and the failure messages share: UTF-8 in and out, bytes as
// hexadecimal or as visible escapes, repeated and padded pieces.
namespace test {

void appendUtf8(std::string& out, char32_t c);
// Decodes the character at the front of utf8 and takes it off; a malformed byte comes
// out as itself.
char32_t takeUtf8(std::string_view& utf8);
// How many characters (code points) the UTF-8 text holds.
size_t codePoints(std::string_view utf8);
// The text cut to width characters, or with blanks after it up to that: a row as a
// screen of that width shows it.
std::string padded(std::string_view utf8, size_t width = 80);
std::string repeated(std::string_view piece, int count, std::string_view separator = "");
// Two upper-case hexadecimal digits.
std::string hexByte(uint8_t value);
// The bytes byteAt(first) to byteAt(first + count - 1) as hexadecimal pairs separated by
// spaces ("70 70 08"): a run of attributes.
std::string hexPairs(int first, int count, const std::function<uint8_t(int)>& byteAt);
// Bytes as C escapes, for failure messages: ESC as \e, other controls and bytes past
// 0x7E as \xNN.
std::string visibleBytes(std::string_view bytes);

}  // namespace test
