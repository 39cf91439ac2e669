/*
 * Runs the textwin program on key scripts and checks its phases: a window moved by shifted arrows,
 * a scanner that a key ends, a menu, a verdict and a final scroll. A script has to pass through
 * the earlier phases to reach a later one, which is why the menu and verdict tests put menuKeys in
 * front of their own keys. Each test looks at the screen left at the end of the run, so a script
 * stops at the phase whose picture is wanted.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/process/headless_run.h"
#include "tests/support/text/text_format.h"

namespace {

// The exit code of a run whose script was used up before the program ended.
constexpr int kScriptEnd = 3;
constexpr uint8_t kPattern = 0xB0;

// The moving phase as it should look with the window's corner at (x, y): the pattern
// in white on black, the 21 x 6 body in black on grey, its shadow darkening the
// pattern one row below and two columns to the right.
struct MovingPicture {
  int x, y;

  // For a corner at (30, 7) the body covers columns 30 to 50 and rows 7 to 12.
  bool inBody(int column, int row) const { return column >= x && column < x + 21 && row >= y && row < y + 6; }
  bool inShadow(int column, int row) const {
    // The shadow is offset from the body. For (30, 7) the right part is columns 51 and 52 on rows
    // 8 to 13, and the lower part is row 13 from column 31 to 52, so cell (30, 13) stays plain
    // pattern.
    const bool right = column >= x + 21 && column < x + 23 && row >= y + 1 && row < y + 7;
    const bool below = row == y + 6 && column >= x + 1 && column < x + 23;
    return right || below;
  }
  uint8_t attr(int column, int row) const {
    if (inBody(column, row)) return 0x70;
    return inShadow(column, row) ? 0x08 : 0x0F;
  }
};

void expectMovingScreen(const test::TextCells& screen, int x, int y) {
  const MovingPicture picture{x, y};
  int wrongCells = 0;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      // Inside the body the glyphs are left to the text checks below. Shadow cells must still show
      // the pattern, as the shadow changes only their attribute.
      const bool charOk = picture.inBody(column, row) || screen.at(column, row).glyph == kPattern;
      const bool attrOk = screen.at(column, row).attr == picture.attr(column, row);
      if (!charOk || !attrOk) {
        // Details are given for the first five wrong cells only, so a shifted window does not
        // flood the log; the count goes on over the whole screen.
        if (++wrongCells <= 5) ADD_FAILURE() << "cell " << column << "," << row << " for a window at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrongCells, 0);
  EXPECT_EQ(screen.text(x, y, 21), std::string(21, ' '));
  EXPECT_EQ(screen.text(x, y + 1, 21), " I am a window. Use  ");
  EXPECT_EQ(screen.text(x, y + 2, 21), " shift arrow keys to ");
  EXPECT_EQ(screen.text(x, y + 3, 21), " move me. Use ENTER  ");
  EXPECT_EQ(screen.text(x, y + 4, 21), " key to quit ...     ");
  EXPECT_EQ(screen.text(x, y + 5, 21), std::string(21, ' '));
}

std::string keyPresses(const char* key, int times) { return "key " + test::repeated(key, times, " ") + "\n"; }

TEST(Textwin, ShiftedArrowsMoveTheWindowWithinTheScreen) {
  struct Case {
    std::string keys;
    int x, y;
  };
  // The window starts at (30, 7) and moves one cell a press. It stops while its shadow still fits:
  // x ends at 57, as 57 + 21 + 2 = 80, and y at 18, as 18 + 6 + 1 = 25. The long runs press more
  // often than needed to hit these limits. Keys without Shift leave it in place.
  const Case cases[] = {
      {"", 30, 7},
      {keyPresses("Shift+Left", 40), 0, 7},
      {keyPresses("Shift+Down", 20), 30, 18},
      {keyPresses("Shift+Right", 40), 57, 7},
      {keyPresses("Shift+Up", 10), 30, 0},
      {"key Shift+Right Shift+Right Shift+Up Shift+Left\n", 31, 6},
      {keyPresses("Shift+Left", 40) + keyPresses("Shift+Up", 10) + "key Shift+Right\n", 1, 0},
      {"key Up Down Left Right Home a Esc\n", 30, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const test::HeadlessRun run = test::runHeadless("textwin", c.keys);
    EXPECT_EQ(run.exitCode(), kScriptEnd);
    ASSERT_TRUE(run.screen.has_value());
    expectMovingScreen(*run.screen, c.x, c.y);
  }
}

// Keys after the window phase (Enter) and the scanner (any key; Down, to show that
// the scanner takes it) reach the menu.
std::string menuKeys(const std::string& keys) { return "key Enter\nidle 3\nkey Down\n" + keys; }

TEST(Textwin, EnterPutsTheWindowBackHome) {
  // Twelve steps left give x = 18, the steps down stop at y = 18, and the next steps left stop at
  // x = 0, so Enter finds the window in the lower left corner.
  const std::string keys =
      keyPresses("Shift+Left", 12) + keyPresses("Shift+Down", 30) + keyPresses("Shift+Left", 30) + menuKeys("");
  const test::HeadlessRun run = test::runHeadless("textwin", keys);
  EXPECT_EQ(run.exitCode(), kScriptEnd);
  ASSERT_TRUE(run.screen.has_value());
  const test::TextCells& screen = *run.screen;
  EXPECT_EQ(screen.text(30, 8, 21), " Do Something        ");
  // Row 13 lies just under the window at home: its shadow runs from column 31 to 52, with plain
  // pattern on either side.
  EXPECT_EQ(screen.attrRun(30, 13, 2), "0F 08");
  EXPECT_EQ(screen.attrRun(52, 13, 2), "08 0F");
  // The old place (0, 18) shows the pattern again.
  for (int row = 18; row < 25; ++row) {
    // 23 columns by 7 rows is the body together with its shadow.
    for (int column = 0; column < 23; ++column) {
      EXPECT_EQ(screen.at(column, row).glyph, kPattern) << column << "," << row;
      EXPECT_EQ(screen.at(column, row).attr, 0x0F) << column << "," << row;
    }
  }
}

TEST(Textwin, ArrowsMoveTheHighlightRoundTheMenu) {
  struct Case {
    const char* keys;
    int selected;  // 1 to 4
  };
  // The highlight starts on item 1 and wraps at both ends. Up Up Down Up Up goes 4, 3, 4, 3, 2.
  const Case cases[] = {
      {"", 1},
      {"key Down\n", 2},
      {"key Up\n", 4},
      {"key Down Down Down Down\n", 1},
      {"key Up Up Down Up Up\n", 2},
      {"key Left Right Shift+Down a\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const test::HeadlessRun run = test::runHeadless("textwin", menuKeys(c.keys));
    EXPECT_EQ(run.exitCode(), kScriptEnd);
    ASSERT_TRUE(run.screen.has_value());
    const test::TextCells& screen = *run.screen;
    EXPECT_EQ(screen.text(31, 8, 12), "Do Something");
    EXPECT_EQ(screen.text(31, 9, 12), "Be Lazy     ");
    EXPECT_EQ(screen.text(31, 10, 12), "Just Say No ");
    EXPECT_EQ(screen.text(31, 11, 12), "Go to Miami ");
    for (int item = 1; item <= 4; ++item) {
      // The highlight covers columns 31 to 49 of the item's row; the window's edge columns 30 and
      // 50 keep the body attribute.
      const uint8_t expected = item == c.selected ? 0x07 : 0x70;
      EXPECT_EQ(screen.at(31, 7 + item).attr, expected) << "item " << item;
      EXPECT_EQ(screen.at(49, 7 + item).attr, expected) << "item " << item;
      EXPECT_EQ(screen.at(30, 7 + item).attr, 0x70);
      EXPECT_EQ(screen.at(50, 7 + item).attr, 0x70);
    }
    EXPECT_EQ(screen.text(30, 15, 22), "Use arrow keys to move");
    EXPECT_EQ(screen.text(30, 18, 22), "abort ...             ");
    EXPECT_EQ(screen.attrRun(30, 15, 2), "7F 7F");
  }
}

TEST(Textwin, TheVerdictNamesTheChoiceOrTheRefusal) {
  struct Case {
    const char* keys;
    const char* verdict;
  };
  // Esc gives the refusal even though Down has moved the highlight. Shorter items keep the blank
  // that pads them to 12 characters, hence the space after No.
  const Case cases[] = {
      {"key Enter\n", "Sorry, we won't let you Do Something"},
      {"key Down Down Enter\n", "Sorry, we won't let you Just Say No "},
      {"key Up Enter\n", "Sorry, we won't let you Go to Miami "},
      {"key Down Esc\n", "Can't make up your mind, huh?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const test::HeadlessRun run = test::runHeadless("textwin", menuKeys(c.keys));
    EXPECT_EQ(run.exitCode(), kScriptEnd);
    ASSERT_TRUE(run.screen.has_value());
    const test::TextCells& screen = *run.screen;
    EXPECT_EQ(screen.text(30, 15, static_cast<int>(std::string(c.verdict).size())), c.verdict);
    EXPECT_EQ(screen.text(30, 16, 43), "But press RETURN and watch the menu scroll!");
    EXPECT_EQ(screen.at(30, 15).attr, 0x7F);
    // The help lines are wiped back to the pattern.
    EXPECT_EQ(screen.at(30, 17).glyph, kPattern);
    // Columns 50 and 51 are the last two of the 22-column help text, so this shows that the wipe
    // reaches its right end.
    EXPECT_EQ(screen.attrRun(50, 18, 2), "0F 0F");
    EXPECT_EQ(screen.at(51, 18).glyph, kPattern);
  }
}

TEST(Textwin, TheLastKeyScrollsTheMenuAndTheProgramEnds) {
  // The first Enter chooses item 3 and the second answers the prompt, after which the program ends
  // by itself with 0 instead of kScriptEnd.
  const test::HeadlessRun run = test::runHeadless("textwin", menuKeys("key Down Down Enter\nkey Enter\n"));
  EXPECT_EQ(run.exitCode(), 0);
  ASSERT_TRUE(run.screen.has_value());
  const test::TextCells& screen = *run.screen;
  EXPECT_EQ(screen.text(30, 7, 21), std::string(21, ' '));
  // Everything inside the window moves up one row, so Be Lazy goes from row 9 to row 8 and the
  // closing line fills the freed row 11.
  EXPECT_EQ(screen.text(30, 8, 21), " Be Lazy             ");
  EXPECT_EQ(screen.text(30, 9, 21), " Just Say No         ");
  EXPECT_EQ(screen.text(30, 10, 21), " Go to Miami         ");
  EXPECT_EQ(screen.text(30, 11, 21), " *** The End ***     ");
  // The highlight went up with its item; the bottom row kept its attributes.
  EXPECT_EQ(screen.at(31, 9).attr, 0x07);
  EXPECT_EQ(screen.at(31, 10).attr, 0x70);
  EXPECT_EQ(screen.at(31, 11).attr, 0x70);
  // The verdict lies below the window and does not scroll with it.
  EXPECT_EQ(screen.text(30, 15, 36), "Sorry, we won't let you Just Say No ");
}

}  // namespace

namespace {

// The scanner only sleeps and polls; once the script has run out the headless machine
// must still end it rather than let it spin forever.
TEST(Textwin, TheScannerEndsWhenTheScriptRunsOut) {
  // Enter leaves the window phase and no key follows, so the script is used up while the scanner
  // is still polling.
  const test::HeadlessRun run = test::runHeadless("textwin", "key Enter\n");
  EXPECT_EQ(run.exitCode(), kScriptEnd);
  ASSERT_TRUE(run.screen.has_value());
  EXPECT_EQ(run.screen->text(32, 8, 16), "Now, below is a ");
}

}  // namespace
