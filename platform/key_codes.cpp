/*
 * Converts between characters, key names and 16-bit key codes. Codes for characters are built from
 * a table of scan codes, and one table of names serves both name and parse, so the two agree on
 * those keys. forChar, withAlt and function return 0 for a key that does not exist, which parse
 * uses to turn a form down and try the next. The order of the forms in name and parse matters, as
 * the first match wins.
 */
#include "platform/key_codes.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace pc::keys {
namespace {

// Scan codes of the printable ASCII characters 0x20 to 0x7E on a US keyboard.
constexpr std::array<uint8_t, 95> kPrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

uint16_t make(uint8_t scan, uint8_t ch) { return static_cast<uint16_t>(scan << 8 | ch); }

// c must lie from 0x20 to 0x7E, as the index is not checked: 'a' (0x61) reads entry 65, 0x1E.
uint8_t scanOf(uint8_t c) { return kPrintableScan[c - 0x20]; }

struct NamedKey {
  const char* name;
  uint16_t code;
};

// name searches this table first, so 0x3920 reads as Space and not as a quoted blank.
constexpr NamedKey kNamed[] = {
    {"Esc", Esc},
    {"Enter", Enter},
    {"Tab", Tab},
    {"Shift+Tab", ShiftTab},
    {"Backspace", Backspace},
    {"Space", Space},
    {"Up", Up},
    {"Down", Down},
    {"Left", Left},
    {"Right", Right},
    {"Home", Home},
    {"End", End},
    {"PgUp", PageUp},
    {"PgDn", PageDown},
    {"Ins", Insert},
    {"Del", Delete},
    {"Shift+Up", ShiftUp},
    {"Shift+Down", ShiftDown},
    {"Shift+Left", ShiftLeft},
    {"Shift+Right", ShiftRight},
    {"Shift+Home", ShiftHome},
    {"Shift+End", ShiftEnd},
    {"Shift+PgUp", ShiftPageUp},
    {"Shift+PgDn", ShiftPageDown},
    {"Ctrl+Left", CtrlLeft},
    {"Ctrl+Right", CtrlRight},
    {"Ctrl+End", CtrlEnd},
    {"Ctrl+PgDn", CtrlPageDown},
    {"Ctrl+Home", CtrlHome},
    {"Ctrl+PgUp", CtrlPageUp},
    {"Ctrl+Up", CtrlUp},
    {"Ctrl+Down", CtrlDown},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char above 0x7F may have.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool parseNumber(std::string_view text, long& value) {
  // strtol needs a terminated string, which a view does not promise. Base 0 takes hexadecimal with
  // 0x and octal with a leading 0. value is written even on failure, so test the result first.
  std::string s(text);
  char* end = nullptr;
  value = std::strtol(s.c_str(), &end, 0);
  return !s.empty() && end && *end == '\0';
}

}  // namespace

uint16_t forChar(uint8_t c) {
  switch (c) {
    case 0x0D: return Enter;
    case 0x1B: return Esc;
    case 0x09: return Tab;
    case 0x08: return Backspace;
    case 0x7F: return Backspace;
    default: break;
  }
  // Ctrl+letter keeps the letter's scan code: 0x03 maps to 'c', scan 0x2E, and gives 0x2E03.
  if (c >= 0x01 && c <= 0x1A) return make(scanOf(static_cast<uint8_t>('a' + c - 1)), c);
  if (c >= 0x20 && c <= 0x7E) return make(scanOf(c), c);
  return 0;
}

uint16_t withAlt(uint8_t c) {
  if (std::isalpha(c)) return make(scanOf(static_cast<uint8_t>(std::tolower(c))), 0);
  // The digits run on from 0x78 in keyboard order, so '3' gives 0x7A00, '9' gives 0x8000, and '0'
  // follows with 0x81.
  if (c >= '1' && c <= '9') return make(static_cast<uint8_t>(0x78 + c - '1'), 0);
  if (c == '0') return make(0x81, 0);
  if (c == '-') return make(0x82, 0);
  if (c == '=') return make(0x83, 0);
  return 0;
}

uint16_t function(int n, uint8_t modifiers) {
  if (n < 1 || n > 12) return 0;
  // F1 to F10 and F11 to F12 lie in separate runs of scan codes. With several modifiers Alt wins
  // over Ctrl, and Ctrl over Shift. Ctrl+F5 is 0x5E + 4, code 0x6200; plain F12 is 0x85 + 1, code
  // 0x8600.
  if (n <= 10) {
    uint8_t base = 0x3B;
    if (modifiers & Alt) base = 0x68;
    else if (modifiers & Ctrl) base = 0x5E;
    else if (modifiers & Shift) base = 0x54;
    return make(static_cast<uint8_t>(base + n - 1), 0);
  }
  uint8_t base = 0x85;
  if (modifiers & Alt) base = 0x8B;
  else if (modifiers & Ctrl) base = 0x89;
  else if (modifiers & Shift) base = 0x87;
  return make(static_cast<uint8_t>(base + n - 11), 0);
}

uint16_t cursor(uint16_t which, uint8_t modifiers) {
  if (modifiers & Ctrl) {
    switch (which) {
      case Left: return CtrlLeft;
      case Right: return CtrlRight;
      case Up: return CtrlUp;
      case Down: return CtrlDown;
      case Home: return CtrlHome;
      case End: return CtrlEnd;
      case PageUp: return CtrlPageUp;
      case PageDown: return CtrlPageDown;
      // Insert and Delete have no Ctrl code here and come back unchanged, even with Shift held as
      // well.
      default: return which;
    }
  }
  if (modifiers & Shift) {
    switch (which) {
      case Left: return ShiftLeft;
      case Right: return ShiftRight;
      case Up: return ShiftUp;
      case Down: return ShiftDown;
      case Home: return ShiftHome;
      case End: return ShiftEnd;
      case PageUp: return ShiftPageUp;
      case PageDown: return ShiftPageDown;
      // The keypad characters '0' and '.' with the key's own scan code. kNamed lacks both, so name
      // writes them in hexadecimal.
      case Insert: return 0x5230;
      case Delete: return 0x532E;
      default: return which;
    }
  }
  return which;
}

std::string name(uint16_t code) {
  for (const auto& k : kNamed) {
    if (k.code == code) return k.name;
  }
  for (int n = 1; n <= 12; ++n) {
    // Only unmodified function keys get a name; Shift+F1 comes out as 0x5400.
    if (function(n) == code) return "F" + std::to_string(n);
  }
  const uint8_t ch = code & 0xFF;
  // Comparing the whole code keeps out other keys with the same character: 0x4E2B holds '+', but
  // forChar gives 0x0D2B, so it is written in hexadecimal.
  if (ch >= 0x20 && ch <= 0x7E && forChar(ch) == code) return std::string("'") + static_cast<char>(ch) + "'";
  if (ch >= 0x01 && ch <= 0x1A && forChar(ch) == code) return std::string("Ctrl+") + static_cast<char>('A' + ch - 1);
  for (uint8_t c = 'A'; c <= 'Z'; ++c) {
    if (withAlt(c) == code) return std::string("Alt+") + static_cast<char>(c);
  }
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%04X", code);
  return buffer;
}

bool parse(std::string_view text, uint16_t& code) {
  for (const auto& k : kNamed) {
    if (equalsIgnoringCase(text, k.name)) {
      code = k.code;
      return true;
    }
  }
  long number = 0;
  // The length test leaves a lone "f" to the single characters below. A number out of range, as in
  // "F13", makes function return 0 and the text falls through.
  if (text.size() > 1 && (text[0] == 'F' || text[0] == 'f') && parseNumber(text.substr(1), number) &&
      function(static_cast<int>(number))) {
    code = function(static_cast<int>(number));
    return true;
  }
  if (text.size() == 5 && startsWithIgnoringCase(text, "Alt+") && withAlt(static_cast<uint8_t>(text[4]))) {
    code = withAlt(static_cast<uint8_t>(text[4]));
    return true;
  }
  if (text.size() == 6 && startsWithIgnoringCase(text, "Ctrl+") && std::isalpha(static_cast<unsigned char>(text[5]))) {
    // 'C' becomes 3 and so 0x2E03. Ctrl+M becomes 0x0D, which forChar turns into Enter.
    code = forChar(static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(text[5])) - 'A' + 1));
    return true;
  }
  // Undoes the quotes that name puts around a character.
  if (text.size() == 3 && text[0] == '\'' && text[2] == '\'') text = text.substr(1, 1);
  // A lone digit is the key that types it: "5" gives 0x0635, not code 5.
  if (text.size() == 1 && forChar(static_cast<uint8_t>(text[0]))) {
    code = forChar(static_cast<uint8_t>(text[0]));
    return true;
  }
  // Codes above 0xFFFF are refused, not cut to 16 bits. "0x0" succeeds with code 0, so a caller
  // that cannot use 0 must test for it.
  if (startsWithIgnoringCase(text, "0x") && parseNumber(text, number) && number >= 0 && number <= 0xFFFF) {
    code = static_cast<uint16_t>(number);
    return true;
  }
  return false;
}

}  // namespace pc::keys
