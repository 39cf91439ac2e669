/*
 * Checks the mapping from a browser key name and a set of modifiers to the 16-bit key code that a
 * terminal gives for the same key. A single table drives the test: each row goes through
 * biosCodeOfDomKey and is compared with its code, where 0 means that the key has none.
 */
#include "platform/web/dom_key_translator.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace pc {
namespace {

using keys::Alt;
using keys::Ctrl;
using keys::Shift;

TEST(DomKeyTranslatorTest, BrowserKeysGiveTheTerminalsCodes) {
  const struct {
    const char* key;
    uint8_t modifiers;
    // In 0x1E61 the scan code 0x1E sits above the character 0x61, so Shift changes only the low
    // byte, to 0x41.
    uint16_t expected;
  } kCases[] = {
      {"a", 0, 0x1E61},
      {"A", Shift, 0x1E41},
      {" ", 0, keys::Space},
      {"x", Alt, keys::AltX},
      {"X", Alt | Shift, keys::AltX},
      {"s", Alt, keys::AltS},
      {"c", Ctrl, 0x2E03},
      {"1", Ctrl, 0},
      {"Enter", 0, keys::Enter},
      {"Escape", 0, keys::Esc},
      {"Tab", 0, keys::Tab},
      {"Tab", Shift, keys::ShiftTab},
      {"Backspace", 0, keys::Backspace},
      {"ArrowUp", 0, keys::Up},
      {"ArrowLeft", Shift, keys::ShiftLeft},
      {"PageDown", Ctrl, keys::CtrlPageDown},
      {"Home", 0, keys::Home},
      {"Delete", 0, keys::Delete},
      {"F1", 0, 0x3B00},
      {"F10", 0, 0x4400},
      {"F12", 0, keys::function(12)},
      {"F13", 0, 0},
      {"Fn", 0, 0},
      {"\xc3\xa9", 0, 0x82},   // é is code page 437's 0x82
      {"\xe2\x82\xac", 0, 0},  // the euro sign has no code
      {"Shift", Shift, 0},
      {"Dead", 0, 0},
      {"Unidentified", 0, 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(biosCodeOfDomKey(c.key, c.modifiers), c.expected)
        << c.key << " with modifiers " << int(c.modifiers) << ": " << keys::name(biosCodeOfDomKey(c.key, c.modifiers));
}

}  // namespace
}  // namespace pc
