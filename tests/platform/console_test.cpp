/*
 * Drives the text console on a headless machine and checks the character cells, attributes, key
 * codes and bell count it leaves behind. The fixture resets the machine, sets text colour 7 on
 * background 0 and clears the screen, so the tests start from blank cells.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/bios_keyboard.h"
#include "platform/headless/headless_control.h"
#include "tests/support/text/video_text.h"

namespace {

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::headless::reset();
    pc::textColor(7);
    pc::textBackground(0);
    pc::clearScreen();
  }
};

TEST_F(Console, PrintsAtTheCursorWithCrLf) {
  // gotoXY counts column and row from 1, but rowText counts row and column from 0, so (35, 12) is
  // read back at row 11, column 34.
  pc::gotoXY(35, 12);
  pc::consolePrintf("Press here to\r\n");
  pc::consolePrintf("%s|", "next");
  EXPECT_EQ(test::rowText(11, 34, 13), "Press here to");
  EXPECT_EQ(test::rowText(12, 0, 5), "next|");
}

TEST_F(Console, LineFeedAloneKeepsTheColumn) {
  pc::gotoXY(5, 1);
  pc::consolePuts("ab\ncd");
  EXPECT_EQ(test::rowText(0, 4, 2), "ab");
  EXPECT_EQ(test::rowText(1, 6, 2), "cd");
}

TEST_F(Console, ColoursApplyToTextAndClear) {
  pc::textColor(14);
  pc::textBackground(1);
  pc::consolePuts("x");
  // The background fills the high four bits and the text colour the low four: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(test::attrAt(0, 0), 0x1E);
  pc::clearScreen();
  EXPECT_EQ(test::attrAt(79, 24), 0x1E);
  EXPECT_EQ(test::charAt(0, 0), ' ');
}

TEST_F(Console, WritingPastTheLastRowScrolls) {
  pc::gotoXY(1, 25);
  pc::consolePuts("bottom\r\n");
  EXPECT_EQ(test::rowText(23, 0, 6), "bottom");
  EXPECT_EQ(test::rowText(24, 0, 6), "      ");
}

TEST_F(Console, ExtendedKeysReadAsZeroThenScanCode) {
  // A pushed key holds its scan code in the high byte and its character in the low byte.
  pc::headless::pushKey(0x4800);
  pc::headless::pushKey(0x1E61);
  EXPECT_EQ(pc::readKey(), 0);
  EXPECT_EQ(pc::readKey(), 0x48);
  EXPECT_EQ(pc::readKey(), 'a');
  EXPECT_EQ(pc::bioskey(1), 0);
}

TEST_F(Console, BellRingsWithoutShowingAnything) {
  pc::consolePuts("\a");
  pc::bell();
  EXPECT_EQ(pc::headless::bellCount(), 2);
  EXPECT_EQ(test::charAt(0, 0), ' ');
}

}  // namespace
