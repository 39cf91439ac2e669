/*
 * Converts between code points and UTF-8 and formats bytes and repeated pieces as text. The
 * decoder consumes its view from the front, so callers such as padded() walk a string by calling
 * it until the view is empty.
 */
#include "tests/support/text/text_format.h"

#include <cstdio>

namespace test {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t takeUtf8(std::string_view& utf8) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(0);
  // The lead byte's top bits give the length; a stray continuation byte or an invalid lead counts
  // as one byte, so decoding always advances.
  size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
  // A sequence cut off by the end of the text yields its lead byte alone instead of reading past
  // the view.
  if (length > utf8.size()) length = 1;
  // The mask keeps the lead's payload bits: for E2 94 80 it is 0x0F, leaving 2, and the loop then
  // makes 0x94 and finally 0x2500.
  char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) c = c << 6 | (byte(i) & 0x3F);
  utf8.remove_prefix(length);
  return c;
}

size_t codePoints(std::string_view utf8) {
  size_t count = 0;
  // Continuation bytes have the form 10xxxxxx, so counting the others counts characters.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string padded(std::string_view utf8, size_t width) {
  std::string out;
  size_t length = 0;
  for (; length < width && !utf8.empty(); ++length) appendUtf8(out, takeUtf8(utf8));
  return out + std::string(width - length, ' ');
}

std::string repeated(std::string_view piece, int count, std::string_view separator) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i) out += separator;
    out += piece;
  }
  return out;
}

std::string hexByte(uint8_t value) {
  // Two digits and the terminating zero.
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

std::string hexPairs(int first, int count, const std::function<uint8_t(int)>& byteAt) {
  std::string out;
  for (int i = first; i < first + count; ++i) {
    if (i > first) out += ' ';
    out += hexByte(byteAt(i));
  }
  return out;
}

std::string visibleBytes(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "\\e";
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x" + hexByte(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace test
