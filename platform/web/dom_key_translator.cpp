/*
 * Turns a browser key's text into a BIOS code in one of two ways. Text that is a single code point
 * from 0x20 up counts as typed and is mapped through ASCII or code page 437; other text is looked
 * up as a key name.
 */
#include "platform/web/dom_key_translator.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace pc {
namespace {

constexpr std::array<std::pair<std::string_view, uint16_t>, 10> kCursorKeys = {{
    {"ArrowUp", keys::Up},
    {"ArrowDown", keys::Down},
    {"ArrowLeft", keys::Left},
    {"ArrowRight", keys::Right},
    {"Home", keys::Home},
    {"End", keys::End},
    {"PageUp", keys::PageUp},
    {"PageDown", keys::PageDown},
    {"Insert", keys::Insert},
    {"Delete", keys::Delete},
}};

uint16_t namedKey(std::string_view key, uint8_t modifiers) {
  for (const auto& [name, code] : kCursorKeys)
    if (key == name) return keys::cursor(code, modifiers);
  if (key == "Enter") return keys::Enter;
  if (key == "Escape") return keys::Esc;
  if (key == "Backspace") return keys::Backspace;
  if (key == "Tab") return (modifiers & keys::Shift) ? keys::ShiftTab : keys::Tab;
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    // "F12" runs through 1 to 12; a last character that is no digit leaves 99, which is no
    // function key's number.
    for (const char c : key.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 99;
    return keys::function(n, modifiers);
  }
  return 0;
}

// The one code point of a key's text, or -1 when the text is more (or less) than one.
long singleCodePoint(std::string_view text) {
  if (text.empty()) return -1;
  const auto lead = static_cast<unsigned char>(text[0]);
  // A continuation byte as lead gives 0. A name such as "Enter" has a one-byte lead but five
  // bytes, so it is refused here and goes to namedKey.
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() != length) return -1;
  // The mask keeps the lead's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  long u = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) u = (u << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return u;
}

uint16_t typedKey(long u, uint8_t modifiers) {
  if (u < 0x80) {
    auto c = static_cast<uint8_t>(u);
    // Shift or Caps Lock makes the letter a capital; folding it gives Alt and Ctrl one code per
    // letter.
    if (c >= 'A' && c <= 'Z' && (modifiers & (keys::Alt | keys::Ctrl))) c = static_cast<uint8_t>(c - 'A' + 'a');
    if (modifiers & keys::Alt) return keys::withAlt(c);
    // Ctrl-C becomes 3. Alt is tested first, so Ctrl with Alt counts as Alt.
    if (modifiers & keys::Ctrl) return c >= 'a' && c <= 'z' ? keys::forChar(static_cast<uint8_t>(c - 'a' + 1)) : 0;
    return keys::forChar(c);
  }
  if (modifiers & (keys::Alt | keys::Ctrl)) return 0;
  const int c = cp437::fromUnicode(static_cast<char32_t>(u));
  return c >= 0 ? static_cast<uint16_t>(c) : 0;
}

}  // namespace

uint16_t biosCodeOfDomKey(std::string_view key, uint8_t modifiers) {
  if (const long u = singleCodePoint(key); u >= 0x20) return typedKey(u, modifiers);
  return namedKey(key, modifiers);
}

}  // namespace pc
