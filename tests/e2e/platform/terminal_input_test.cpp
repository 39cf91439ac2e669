/*
 * Feeds keyecho raw bytes as well as typed keys and reads the result from its screen, to show that
 * odd input neither garbles the picture nor turns into keys. An ordinary key sent after the bytes
 * serves as a marker: once it is counted, its number tells whether anything before it was taken
 * for a key. The resize test uses the same key entries to tell what the program did while the
 * terminal was too small.
 */
#include <gtest/gtest.h>

#include "tests/support/terminal/keyecho_screen.h"

// What a terminal may send besides well-formed keys: unknown or malformed sequences,
// input split across reads, reports outside the screen; and size changes.
namespace {

using test::VtermTerminal;

TEST(TerminalInput, UnknownAndMalformedSequencesAreDroppedWhole) {
  const char* garbage[] = {
      "\x1b[999;999;999X",                                                     // unknown CSI final byte
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24~",  // too many parameters
      "\x1b[99~",                                                              // unknown tilde key
      "\x1b[<0;5M",                                                            // mouse report missing a coordinate
      "\x1b[<64;5;5M\x1b[<65;5;5M",                                            // wheel up and down
      "\x1bO9",                                                                // unknown SS3 key
      "\x1b[?1;2c",  // a device attributes reply nobody asked for
      "\xff\xfe",    // bytes that are no UTF-8
  };
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term)) << term.describe();
  const std::string title = term.rowText(0);
  unsigned count = 0;
  // Each round adds exactly one 'a', so the expected number grows by one; a sequence that leaked a
  // key would push the count or the entry off. The round also proves that the decoder takes normal
  // input again after the garbage.
  for (const char* bytes : garbage) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    term.sendRaw(bytes);
    term.typeChar('a');
    ASSERT_TRUE(test::waitForKeyCount(term, ++count)) << term.describe();
    EXPECT_EQ(test::keyLine(term), "keys " + test::keyEntry(count, "1E61") + " 'a'") << term.describe();
    EXPECT_EQ(term.rowText(0), title) << "the screen is not garbled\n" << term.describe();
  }
  EXPECT_TRUE(term.waitSettled());
  // After the screen has settled the count must still be the same, which catches a key that comes
  // late from the last sequence.
  EXPECT_TRUE(test::waitForKeyCount(term, count, 0)) << "no key leaked from the garbage\n" << term.describe();
}

TEST(TerminalInput, SequencesSplitAcrossWritesDecodeAsOne) {
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term)) << term.describe();
  term.sendRaw("\x1b[1;");
  // Keeps the two writes apart, so that the first half is handed over before the rest of the
  // sequence exists.
  term.pump(1);
  term.sendRaw("2A");
  ASSERT_TRUE(test::waitForKeyCount(term, 1)) << term.describe();
  EXPECT_EQ(test::keyLine(term), "keys #1 4838 Shift+Up");

  // Mouse reports count cells from 1, so column 11 and row 6 are cell 10,5, or 80,40 in driver
  // units.
  term.sendRaw("\x1b[<0;11;");
  term.pump(1);
  term.sendRaw("6M");
  EXPECT_TRUE(term.waitForText("mouse x 80 y 40 cell 10,5 buttons 1")) << term.describe();
  // The final letter tells the two apart: M is a press, a small m the release of the same button.
  term.sendRaw("\x1b[<0;11;6m");
  EXPECT_TRUE(term.waitForText("presses L1 R0 M0 releases L1 R0 M0")) << term.describe();
}

TEST(TerminalInput, MouseReportsOutsideThePcScreenAreClamped) {
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term)) << term.describe();
  term.sendRaw("\x1b[<0;500;300M");
  EXPECT_TRUE(term.waitForText("cell 79,24 buttons 1")) << term.describe();
  // The release is out of range too and must still count. Button code 35 is motion (32) with no
  // button held (3), and 1;1 is the top left cell.
  term.sendRaw("\x1b[<0;500;300m\x1b[<35;1;1M");
  EXPECT_TRUE(term.waitForText("mouse x 0 y 0 cell 0,0 buttons 0")) << term.describe();
  EXPECT_TRUE(term.waitForText("releases L1")) << term.describe();
}

TEST(TerminalInput, ResizeKeepsTheProgramRunningAndRedrawsEverything) {
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term)) << term.describe();
  term.typeChar('a');
  ASSERT_TRUE(test::waitForKeyCount(term, 1)) << term.describe();
  ASSERT_TRUE(term.waitSettled());

  term.resize(60, 20);
  EXPECT_TRUE(term.waitFor([&] { return term.rowText(19).find_first_not_of(' ') != std::string::npos; }))
      << "a notice on the last visible row\n"
      << term.describe();
  term.typeChar('b');
  // The wait is expected to run out: 300 gives the key time to show up if it were handled.
  EXPECT_FALSE(test::waitForKeyCount(term, 2, 300)) << "keys wait while the notice shows\n" << term.describe();
  EXPECT_EQ(term.rowText(0, 0, 23), "keyecho: keys and mouse") << "what fits is shown\n" << term.describe();
  ASSERT_TRUE(term.waitSettled());

  term.resize(80, 25);
  // The 'b' typed during the notice was held, not lost: it shows up as key #2 once the screen fits
  // again.
  EXPECT_TRUE(term.waitFor([&] { return term.rowText(9).rfind("#2 3062", 0) == 0; }))
      << "the full screen comes back, with what changed while it was small\n"
      << term.describe();
  ASSERT_TRUE(term.waitSettled());
  EXPECT_EQ(term.rowText(8, 0, 12), "#1 1E61 'a' ");
  EXPECT_EQ(term.rowText(24).find_first_not_of(' '), std::string::npos) << "no notice left\n" << term.describe();
  EXPECT_EQ(term.attrRun(0, 0, 2), "1E 1E");
}

}  // namespace
