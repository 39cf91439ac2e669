/*
 * Feeds keys to the headless platform, directly or by script, and reads them back through pollKey;
 * isShiftedArrow is checked against a plain table. Waiting keys outlive a test, so the polling
 * tests begin with a reset.
 */
#include "toolkit/core/keyboard.h"

#include <gtest/gtest.h>

#include "platform/bios_keyboard.h"
#include "platform/headless/headless_control.h"
#include "platform/key_codes.h"

namespace {

TEST(PollKey, TakesWaitingKeysInOrderAndAnswersZeroWhenNoneWaits) {
  pc::headless::reset();
  EXPECT_EQ(pollKey(), 0);
  pc::headless::pushKey(pc::keys::ShiftLeft);
  pc::headless::pushKey(pc::keys::Enter);
  EXPECT_EQ(static_cast<uint16_t>(pollKey()), pc::keys::ShiftLeft);
  EXPECT_EQ(pc::bioskey(1), pc::keys::Enter);  // the next key is still waiting
  EXPECT_EQ(static_cast<uint16_t>(pollKey()), pc::keys::Enter);
  EXPECT_EQ(pollKey(), 0);
  EXPECT_EQ(pc::bioskey(1), 0);
}

TEST(PollKey, ReturnsCodesWithTheHighBitSet) {
  pc::headless::reset();
  pc::headless::pushKey(0x8D00);  // Ctrl+Up
  // As an int16_t this code is -29440, so callers must compare the result with 0 and not ask
  // whether it is positive.
  EXPECT_EQ(pollKey(), static_cast<int16_t>(0x8D00));
}

TEST(PollKey, PicksUpScriptedKeysWithoutWaiting) {
  pc::headless::reset();
  ASSERT_TRUE(pc::headless::queueScript("idle 2\nkey Esc"));
  int polls = 0;
  int16_t key = 0;
  // The limit of ten polls keeps a key that never arrives from hanging the test.
  while (key == 0 && polls < 10) {
    key = pollKey();
    ++polls;
  }
  EXPECT_EQ(static_cast<uint16_t>(key), pc::keys::Esc);
  EXPECT_GT(polls, 1);
}

TEST(IsShiftedArrow, IsTrueForTheFourShiftedKeypadArrowsOnly) {
  struct Case {
    uint16_t key;
    bool shiftedArrow;
  };
  // Both bytes have to match: 0x4838 is Up's scan code with the character 8, while 0x4834 pairs
  // that scan code with the 4 of Left, and 0x0838 has the 8 under another scan code.
  const Case cases[] = {
      {0x4838, true},  {0x4B34, true},  {0x4D36, true},  {0x5032, true},  {0x4800, false}, {0x4B00, false},
      {0x4D00, false}, {0x5000, false},                                    // plain arrows
      {0x4737, false}, {0x4F31, false}, {0x4939, false}, {0x5133, false},  // other shifted keypad keys
      {0x0838, false}, {0x0034, false}, {0x4834, false}, {0x8D00, false}, {0x0000, false}, {0xFF01, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isShiftedArrow(static_cast<int16_t>(c.key)), c.shiftedArrow) << pc::keys::name(c.key);
  }
}

}  // namespace
