/*
 * Queues keys on the headless keyboard, then lets runKeyLoop, waitForKey and readSearchText
 * consume them. What they did is judged by the codes or text they return, the number of bells, the
 * keys still waiting and the characters in video memory. The keys must be queued before the call,
 * since nothing types while it runs.
 */
#include "programs/common/viewer_common/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios_keyboard.h"
#include "platform/console.h"
#include "platform/headless/headless_control.h"
#include "platform/key_codes.h"
#include "platform/pc_memory.h"
#include "tests/support/text/video_text.h"

namespace {

namespace keys = pc::keys;

class KeyInput : public ::testing::Test {
 protected:
  void SetUp() override { pc::headless::reset(); }
  static void type(const std::string& text) {
    // The cast keeps a char above 127 from turning into a negative number.
    for (const char c : text) pc::headless::pushKey(keys::forChar(static_cast<uint8_t>(c)));
  }
  // A row takes 160 bytes, two for each of its 80 cells, so this is the first cell of row 24, the
  // bottom one of 25.
  uint8_t* keyRow() const { return pc::farPointer(pc::kColorTextSegment, 24 * 160); }
};

TEST_F(KeyInput, TheKeyLoopPassesExtendedKeysAndRingsForOthers) {
  pc::headless::pushKey(keys::PageDown);
  pc::headless::pushKey(keys::forChar('q'));
  pc::headless::pushKey(keys::function(1));
  pc::headless::pushKey(0x0100);  // Alt-Esc: an extended key with Esc's scan code
  pc::headless::pushKey(keys::Enter);
  pc::headless::pushKey(keys::Esc);
  pc::headless::pushKey(keys::Home);  // never read
  std::vector<uint16_t> seen;
  viewer::runKeyLoop([&seen](uint16_t code) { seen.push_back(code); });
  EXPECT_EQ(seen, (std::vector<uint16_t>{keys::PageDown, keys::function(1), 0x0100}));
  // One bell for q and one for Enter; Esc ends the loop without one.
  EXPECT_EQ(pc::headless::bellCount(), 2);
  // bioskey(1) looks at the next key without taking it, which shows that Home is still queued.
  EXPECT_EQ(pc::bioskey(1), keys::Home);
}

TEST_F(KeyInput, WaitForKeyTakesBothHalvesOfAnExtendedKey) {
  pc::headless::pushKey(keys::Down);
  pc::headless::pushKey(keys::forChar('a'));
  viewer::waitForKey();
  // If only the first half of Down had been taken, its second half would come back here instead of
  // 'a'.
  EXPECT_EQ(pc::readKey(), 'a');
}

TEST_F(KeyInput, SearchTextIsTakenUntilEnterAndEchoedAfterThePrompt) {
  // Backspace is stored as a character and erases nothing, so the six characters fill columns 13
  // to 18.
  type("a\tb\b c");
  pc::headless::pushKey(keys::Left);  // dropped
  pc::headless::pushKey(keys::Enter);
  const auto text = viewer::readSearchText(keyRow(), 13);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "a\tb\b c");
  EXPECT_EQ(test::charAt(13, 24), 'a');
  EXPECT_EQ(test::charAt(14, 24), '\t') << "control characters show as their glyphs";
  EXPECT_EQ(test::charAt(16, 24), '\b');
  EXPECT_EQ(test::charAt(18, 24), 'c');
  EXPECT_EQ(test::charAt(19, 24), ' ');
  EXPECT_EQ(pc::headless::bellCount(), 0);
}

TEST_F(KeyInput, EnterAtOnceGivesAnEmptyTextAndEscCancels) {
  pc::headless::pushKey(keys::Enter);
  // An empty text is still a value, distinct from the nullopt that Esc gives even after letters
  // were typed.
  EXPECT_EQ(viewer::readSearchText(keyRow(), 13), std::string());
  type("abc");
  pc::headless::pushKey(keys::Esc);
  EXPECT_EQ(viewer::readSearchText(keyRow(), 13), std::nullopt);
}

// Of 90 keys 81 are kept and the other 9 ring. The echo starts at column 13 and has room for 66
// characters, up to column 78.
TEST_F(KeyInput, SearchTextStopsAt81CharactersAndTheEchoAtTheLastCell) {
  std::string typed;
  for (int i = 0; i < 90; ++i) typed += static_cast<char>('A' + i % 26);
  type(typed);
  pc::headless::pushKey(keys::Enter);
  const auto text = viewer::readSearchText(keyRow(), 13);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, typed.substr(0, 81));
  EXPECT_EQ(pc::headless::bellCount(), 9);
  EXPECT_EQ(test::rowText(24, 13, 66), typed.substr(0, 66));
  EXPECT_EQ(test::charAt(79, 24), ' ') << "the bottom-right cell is never written";
  EXPECT_EQ(test::rowText(23), std::string(80, ' ')) << "the screen did not scroll";
}

}  // namespace
