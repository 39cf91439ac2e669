/*
 * Starts the viewer on small files made for each test and checks start-up messages, exit status,
 * status line, both views and the search. The fixture keeps the file and the terminal together:
 * open() makes the file and starts the program, and the other helpers need that done first. Screen
 * rows are compared as full 80-column strings, with row 0 the status line, rows 1 to 23 the file
 * and row 24 the key line. Tests of a failing start use terminals of their own, because the
 * program ends there at once.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/programs/viewer_terminal.h"
#include "tests/support/text/text_format.h"

// flipview in a real terminal: its own messages and key line, the hex view and F1.
namespace {

using test::VtermTerminal;

constexpr const char* kKeyLine = "<Home=Top> <End=Bot> <PgUp=Prv> <PgDn=Next> <Alt-S=Search> <Esc=Quit> <F1=Flip>";

// Takes at most 80 single-byte characters; a longer string would make the unsigned count wrap
// round.
std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

// A hex row as the terminal shows it: the bytes on the right as their glyphs.
std::string shownHexRow(const std::string& digits, const std::string& bytes) {
  // The digits are 16 * 3 = 48 characters and the bar with its blank makes 50 columns. The padding
  // is counted from the bytes and not from the row's length, since a glyph may take several bytes
  // in UTF-8; 16 bytes leave 14 blanks.
  std::string row = digits + "| ";
  for (const char b : bytes) row += pc::cp437::utf8(static_cast<uint8_t>(b));
  return row + std::string(80 - 50 - bytes.size(), ' ');
}

class Flipview : public ::testing::Test {
 protected:
  void open(const std::string& bytes, const std::string& name = "flip.txt") {
    fixture_ = std::make_unique<test::FixtureFile>(name, bytes);
    ASSERT_TRUE(test::startViewer(term_, "flipview", {fixture_->path()}));
  }
  // F1, then waits until the first text row changes.
  void flip() {
    // Works only where the first row differs between the two views. Settling afterwards lets
    // callers read the lower rows without a wait.
    const std::string first = row(1);
    term_.pressFunctionKey(1);
    term_.waitFor([&] { return row(1) != first; });
    term_.waitSettled();
  }
  std::string row(int r) const { return term_.rowText(r); }
  std::string shownRow(int r, const std::string& expected) {
    // After a time-out the row is returned as it stands, so the caller's comparison reports it.
    term_.waitFor([&] { return row(r) == expected; });
    return row(r);
  }

  VtermTerminal term_;
  std::unique_ptr<test::FixtureFile> fixture_;
};

TEST_F(Flipview, StartUpMessagesAndTheirStatus) {
  // One byte more than the largest size that loads, 65519.
  const test::FixtureFile tooLarge("large.txt", std::string(65520, 'x'));
  const struct {
    std::vector<std::string> args;
    std::string screen;
  } cases[] = {
      {{}, "Incorrect number of arguments.\nTo browse a file use the command:\n        flipview <filename>"},
      {{"a", "b"}, "Incorrect number of arguments.\nTo browse a file use the command:\n        flipview <filename>"},
      {{"/no/such/file"}, "Can't find file /no/such/file"},
      {{"/tmp"}, "Can't find file /tmp"},
      {{tooLarge.path()}, "File is too large"},
  };
  for (const auto& c : cases) {
    VtermTerminal term;
    EXPECT_EQ(test::runToExit(term, "flipview", c.args), 1) << term.describe();
    // Only as much of the screen as the message is long gets compared.
    EXPECT_EQ(term.screenText(0, 3).substr(0, c.screen.size()), c.screen) << term.describe();
  }
}

TEST_F(Flipview, AFileItMayNotReadCannotBeOpened) {
  // Permission bits do not stop root, so the open would succeed and the case could not arise.
  if (geteuid() == 0) GTEST_SKIP() << "root may read every file";
  const test::FixtureFile locked("locked.txt", "secret");
  chmod(locked.path().c_str(), 0);
  VtermTerminal term;
  EXPECT_EQ(test::runToExit(term, "flipview", {locked.path()}), 1);
  const std::string message = "The file " + locked.path() + " cannot be opened";
  EXPECT_EQ(term.rowText(0, 0, static_cast<int>(message.size())), message);
}

TEST_F(Flipview, AFileOfExactly65519BytesLoads) {
  open(std::string(65519, 'y'));
  // The size is checked at its fixed column 47, and five digits still fit there.
  EXPECT_EQ(row(0).substr(47, 11), "Size: 65519");
  EXPECT_EQ(row(1), std::string(80, 'y'));
}

TEST_F(Flipview, ShowsTheKeyLineFromColumn1AndTextRowsInLightGrey) {
  open("text\tafter\n" + std::string(200, 'L') + "\n");
  EXPECT_EQ(row(24), padded(kKeyLine));
  EXPECT_EQ(row(1), padded("text     after"));
  EXPECT_EQ(row(2), std::string(80, 'L'));
  EXPECT_TRUE(test::rowColoured(term_, 0, 0x70));
  EXPECT_TRUE(test::rowColoured(term_, 24, 0x70));
  for (int r = 1; r <= 23; ++r) EXPECT_TRUE(test::rowColoured(term_, r, 0x07)) << "row " << r;
}

TEST_F(Flipview, TheStatusLineShowsTheWholeNameCutAtTheScreenEdge) {
  open("x", std::string(60, 'n') + ".txt");
  const std::string path = fixture_->path();
  std::string status(80, ' ');
  // The name goes in first and the date, size and attribute fields over it, in the order in which
  // they must win: the long name runs on beneath them.
  status.replace(2, 78, ("File: " + path).substr(0, 78));
  // The date depends on when the file was made, so it is copied from the screen; the last check of
  // the test covers its label.
  status.replace(25, 16, row(0).substr(25, 16));
  status.replace(47, 7, "Size: 1");
  status.replace(62, 9, "Attr: R-W");
  EXPECT_EQ(row(0), status) << term_.describe();
  EXPECT_EQ(row(0).substr(25, 6), "Date: ");
}

TEST_F(Flipview, F1FlipsToTheHexViewAndBackEachFromItsFirstRow) {
  open(test::numberedLines(100));
  const std::string status = row(0);
  for (int i = 0; i < 40; ++i) term_.pressKey(VTERM_KEY_DOWN);
  ASSERT_EQ(shownRow(1, padded("line 41")), padded("line 41")) << term_.describe();
  flip();
  EXPECT_EQ(row(1), shownHexRow("6C 69 6E 65 20 31 0A 6C 69 6E 65 20 32 0A 6C 69 ", "line 1\nline 2\nli"));
  EXPECT_EQ(row(0), status) << "the status line does not change on F1";
  EXPECT_EQ(row(24), padded(kKeyLine));
  term_.pressKey(VTERM_KEY_PAGEDOWN);
  const std::string hexRow23 = shownHexRow("69 6E 65 20 34 38 0A 6C 69 6E 65 20 34 39 0A 6C ", "ine 48\nline 49\nl");
  ASSERT_EQ(shownRow(1, hexRow23), hexRow23) << "PgDn in the hex view: row 23 on top";
  flip();
  EXPECT_EQ(shownRow(1, padded("line 1")), padded("line 1"));
  EXPECT_EQ(row(0), status);
}

TEST_F(Flipview, HexRowsOfA20ByteFileEndInEndMarks) {
  open("ABCDEFGHIJKLMNOPQRST");
  flip();
  EXPECT_EQ(row(1), shownHexRow("41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 ", "ABCDEFGHIJKLMNOP"));
  // Twenty bytes leave 4 for the second row; the other 12 places are filled with 1A, on the right
  // as its glyph.
  EXPECT_EQ(row(2), shownHexRow("51 52 53 54 " + test::repeated("1A ", 12), "QRST" + std::string(12, '\x1A')));
  EXPECT_EQ(row(3), padded(""));
}

TEST_F(Flipview, HexSearchFor4DFindsTheFirstRowHoldingIt) {
  // The dots fill rows 1 and 2. Row 3 holds the letter M, whose byte is 4D, and row 4 holds the
  // characters "4D", so a search of the characters alone would stop one row too late.
  open(std::string(32, '.') + "the M" + std::string(11, '.') + "4D");
  flip();
  test::startSearch(term_, "4D");
  term_.pressKey(VTERM_KEY_ENTER);
  EXPECT_EQ(test::highlightOnceShown(term_, {3}), std::vector<int>{3}) << term_.describe();
  term_.typeChar('q');
  EXPECT_EQ(test::highlightOnceShown(term_, {}), std::vector<int>{});
  EXPECT_EQ(shownRow(24, padded(kKeyLine)), padded(kKeyLine));
  term_.waitSettled();
  // Read after the screen has settled, so that a late bell would be counted.
  EXPECT_EQ(term_.bellCount(), 0) << "the key that ends the highlight is only taken";
}

TEST_F(Flipview, TextSearchSeesTheWholeLine) {
  // The word starts at column 150, far beyond the 80 columns on screen, yet its row must be the
  // one highlighted.
  open(std::string(150, '-') + "needle\nnext\n");
  test::startSearch(term_, "needle");
  term_.pressKey(VTERM_KEY_ENTER);
  EXPECT_EQ(test::highlightOnceShown(term_, {1}), std::vector<int>{1});
}

TEST_F(Flipview, FileBytesReachTheScreenOnlyAsGlyphsInBothViews) {
  // The literal is split because a hex escape takes in every hex digit after it: joined, \x9B
  // would swallow the "31". The bytes hold sequences that clear the screen and set the title, and
  // two bells.
  const std::string hostile = std::string(
      "\x1B[2J\x1B]0;owned\x07\x9B"
      "31m\x07\x01\x7F\xFF");
  open(hostile + "\n");
  for (size_t i = 0; i < hostile.size(); ++i) {
    EXPECT_EQ(term_.cell(static_cast<int>(i), 1).ch, pc::cp437::toUnicode(static_cast<uint8_t>(hostile[i]))) << i;
  }
  flip();
  // The first hex row holds 16 of the 22 bytes, with their glyphs from column 50 on.
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(term_.cell(static_cast<int>(50 + i), 1).ch, pc::cp437::toUnicode(static_cast<uint8_t>(hostile[i]))) << i;
  }
  // A bell byte passed on to the terminal would have been counted here.
  EXPECT_EQ(term_.bellCount(), 0);
  EXPECT_EQ(row(24), padded(kKeyLine));
}

TEST_F(Flipview, EscEndsWithStatus0) {
  open("bye\n");
  term_.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term_.waitExit());
  EXPECT_TRUE(term_.exitStatus().exited);
  EXPECT_EQ(term_.exitStatus().code, 0);
  EXPECT_FALSE(term_.contains("bye"));
}

}  // namespace
