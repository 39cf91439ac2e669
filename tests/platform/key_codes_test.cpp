/*
 * Checks the BIOS key codes, which hold a scan code in the high byte and a character in the low
 * one. They are built from characters and from Alt, function and cursor keys, then turned into
 * names and parsed back.
 */
#include "platform/key_codes.h"

#include <gtest/gtest.h>

namespace {

struct CharCase {
  uint8_t ch;
  uint16_t code;
};

TEST(KeyCodes, CharactersGiveTheirUsLayoutKeys) {
  // Both cases of a letter share a scan code, as 0x1E61 and 0x1E41 do, and a control character
  // takes its letter's: 0x18 gives 0x2D18, on the key of X.
  const CharCase cases[] = {
      {'a', 0x1E61},  {'A', 0x1E41},  {'z', 0x2C7A},  {'1', 0x0231},  {'!', 0x0221},  {'0', 0x0B30},
      {' ', 0x3920},  {'/', 0x352F},  {'?', 0x353F},  {'~', 0x297E},  {0x0D, 0x1C0D}, {0x1B, 0x011B},
      {0x09, 0x0F09}, {0x7F, 0x0E08}, {0x01, 0x1E01}, {0x18, 0x2D18},
  };
  for (const auto& c : cases) EXPECT_EQ(pc::keys::forChar(c.ch), c.code) << "char " << int(c.ch);
}

TEST(KeyCodes, ExtendedKeys) {
  EXPECT_EQ(pc::keys::withAlt('x'), 0x2D00);
  EXPECT_EQ(pc::keys::withAlt('S'), 0x1F00);
  EXPECT_EQ(pc::keys::withAlt('1'), 0x7800);
  EXPECT_EQ(pc::keys::function(1), 0x3B00);
  EXPECT_EQ(pc::keys::function(10), 0x4400);
  EXPECT_EQ(pc::keys::function(12), 0x8600);
  EXPECT_EQ(pc::keys::function(1, pc::keys::Shift), 0x5400);
  EXPECT_EQ(pc::keys::function(13), 0);
  // Shift keeps the scan code of Left and puts the keypad's digit 4 (0x34) in the low byte, while
  // Ctrl gives Right another scan code.
  EXPECT_EQ(pc::keys::cursor(pc::keys::Left, pc::keys::Shift), 0x4B34);
  EXPECT_EQ(pc::keys::cursor(pc::keys::Up, pc::keys::Shift), 0x4838);
  EXPECT_EQ(pc::keys::cursor(pc::keys::Right, pc::keys::Ctrl), 0x7400);
}

TEST(KeyCodes, NamesRoundTrip) {
  // 0x1E61 and 0x1E01 are the same key without and with Ctrl, so their names must differ to parse
  // back.
  for (uint16_t code : {0x011B, 0x1C0D, 0x4B34, 0x2D00, 0x3B00, 0x1E61, 0x1E01, 0x5000}) {
    uint16_t parsed = 0;
    ASSERT_TRUE(pc::keys::parse(pc::keys::name(code), parsed)) << pc::keys::name(code);
    EXPECT_EQ(parsed, code) << pc::keys::name(code);
  }
  uint16_t code = 0;
  EXPECT_TRUE(pc::keys::parse("0x4838", code));
  EXPECT_EQ(code, 0x4838);
  EXPECT_FALSE(pc::keys::parse("NoSuchKey", code));
}

}  // namespace
