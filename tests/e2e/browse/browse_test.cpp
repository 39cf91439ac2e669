/*
 * Starts the viewer afresh for each test or case, sends keys and compares rows, colours,
 * highlight, bells and exit status. The method open writes a fixture file and starts the program;
 * tests that must prepare the file first, or need several runs, do both steps themselves. Where a
 * key changes the screen, the helpers get the expected picture to wait for; where it must change
 * nothing, the test waits for the screen to settle and then reads it. Row 0 is the status line,
 * rows 1 to 23 the page, row 24 the key line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/programs/viewer_terminal.h"

// browse in a real terminal: start-up messages, the page, paging, the search.
namespace {

using test::VtermTerminal;

constexpr const char* kKeyLine = "<Home=Top>  <End=Bot>  <PgUp=Prev>  <PgDn=Next> <Alt-S=Search>  <Esc=Quit>";

const std::string keyRow = std::string(" ") + kKeyLine;  // row 25, trimmed

// Fills s with blanks up to width. s must not be longer than that: the difference is unsigned and
// would wrap round to a huge length.
std::string padded(const std::string& s, size_t width = 80) { return s + std::string(width - s.size(), ' '); }

class Browse : public ::testing::Test {
 protected:
  // Opens browse on a fixture holding bytes.
  void open(const std::string& bytes, const VtermTerminal::Options& options = {}) {
    // Kept in a member so that the fixture outlives this call, while browse is still showing the
    // file.
    fixture_ = std::make_unique<test::FixtureFile>("browse.txt", bytes);
    ASSERT_TRUE(test::startViewer(term_, "browse", {fixture_->path()}, options));
  }
  std::string row(int r) const { return term_.rowText(r); }
  std::vector<std::string> rows(int first, int last) const { return test::trimmedRows(term_, first, last); }
  std::vector<std::string> shown(int first, const std::vector<std::string>& expected) {
    return test::rowsOnceShown(term_, first, expected);
  }
  static std::vector<std::string> lines(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back("line " + std::to_string(i));
    return out;
  }

  VtermTerminal term_;
  std::unique_ptr<test::FixtureFile> fixture_;
};

TEST_F(Browse, WithoutExactlyOneArgumentItShowsHowToUseIt) {
  // The first element spells out its type, from which the type of the whole list is deduced; a
  // bare braced list such as the second gives none.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"a.txt", "b.txt"}}) {
    VtermTerminal term;
    EXPECT_EQ(test::runToExit(term, "browse", args), 1) << term.describe();
    // Four rows joined by line feeds, the fourth of them blank.
    EXPECT_EQ(term.screenText(0, 4),
              "Incorrect number of arguments\nTo browse a file use the command:\n        browse <filename>\n")
        << term.describe();
  }
}

TEST_F(Browse, StartUpFailuresNameTheFile) {
  // One byte more than the 65519 of the largest file that a test below opens.
  const test::FixtureFile tooLarge("large.txt", std::string(65520, 'x'));
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"/no/such/file.txt", "Can't find the file /no/such/file.txt"},
      {"/tmp", "Can't find the file /tmp"},
      {"/dev/null", "Can't find the file /dev/null"},
      {tooLarge.path(), "File too large: " + tooLarge.path()},
  };
  for (const auto& c : cases) {
    VtermTerminal term;
    EXPECT_EQ(test::runToExit(term, "browse", {c.path}), 1) << term.describe();
    EXPECT_EQ(term.rowText(0, 0, static_cast<int>(c.message.size())), c.message) << term.describe();
  }
}

TEST_F(Browse, AFileItMayNotReadCannotBeOpened) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read every file";
  const test::FixtureFile locked("locked.txt", "secret");
  chmod(locked.path().c_str(), 0);
  VtermTerminal term;
  EXPECT_EQ(test::runToExit(term, "browse", {locked.path()}), 1);
  EXPECT_EQ(term.rowText(0, 0, 18 + static_cast<int>(locked.path().size())), "Cannot open file: " + locked.path());
}

TEST_F(Browse, ShowsTheStatusLineTheTextAndTheKeyLine) {
  // Not made through open, because the date has to be set before browse starts and reads it.
  fixture_ = std::make_unique<test::FixtureFile>("status.txt",
                                                 "first\r\nsecond\tafter tab\r\n\x1A"
                                                 "hidden");
  ASSERT_TRUE(test::setFileDate(fixture_->path(), 2001, 2, 3));
  ASSERT_TRUE(test::startViewer(term_, "browse", {fixture_->path()}));
  std::string status(80, ' ');
  // Each replace puts in as many characters as it takes out, so the row stays 80 wide. The order
  // matters: a path of more than 17 characters runs into column 25, and the date written after it
  // covers the rest.
  status.replace(2, 6 + fixture_->path().size(), "File: " + fixture_->path());
  status.replace(25, 16, "Date: 02-03-2001");
  // 7 + 18 bytes for the two lines, 1 for the 0x1A and 6 for "hidden": the size counts what the
  // page leaves out.
  status.replace(47, 8, "Size: 32");
  status.replace(62, 9, "Attr: R-W");
  EXPECT_EQ(row(0), status) << term_.describe();
  EXPECT_EQ(rows(1, 4), (std::vector<std::string>{"first", "second     after tab", "", ""}));
  EXPECT_EQ(row(24), " " + padded(kKeyLine, 79));
  EXPECT_TRUE(test::rowColoured(term_, 0, 0x70));
  EXPECT_TRUE(test::rowColoured(term_, 24, 0x70));
  for (int r = 1; r <= 23; ++r) EXPECT_TRUE(test::rowColoured(term_, r, 0x07)) << "row " << r;
  EXPECT_FALSE(term_.contains("hidden")) << "nothing after the 0x1A byte";
}

TEST_F(Browse, AFileTheUserMayNotWriteShowsR) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  fixture_ = std::make_unique<test::FixtureFile>("readonly.txt", "look only\n");
  chmod(fixture_->path().c_str(), 0444);
  ASSERT_TRUE(test::startViewer(term_, "browse", {fixture_->path()}));
  EXPECT_EQ(row(0).substr(62), padded("Attr: R", 18));
}

TEST_F(Browse, LongLinesAreCutAt80Columns) {
  // The long line does not run on into row 2, and the tab after 78 dashes pushes the x off the
  // row.
  open(std::string(100, 'w') + "\n" + std::string(78, '-') + "\tx\n");
  EXPECT_EQ(row(1), std::string(80, 'w'));
  EXPECT_EQ(row(2), std::string(78, '-') + "  ");
}

TEST_F(Browse, A30LineFilePagesDownOnceAndStepsBack) {
  open(test::numberedLines(30));
  term_.pressKey(VTERM_KEY_PAGEDOWN);
  EXPECT_EQ(shown(1, lines(8, 30)), lines(8, 30)) << term_.describe();
  term_.pressKeyAndSettle(VTERM_KEY_DOWN);
  term_.pressKeyAndSettle(VTERM_KEY_END);
  EXPECT_EQ(rows(1, 23), lines(8, 30)) << "Down and End need 46 lines";
  term_.pressKey(VTERM_KEY_UP);
  EXPECT_EQ(shown(1, lines(7, 29)), lines(7, 29));
  term_.pressKey(VTERM_KEY_HOME);
  EXPECT_EQ(shown(1, lines(1, 23)), lines(1, 23));
  term_.pressKeyAndSettle(VTERM_KEY_UP);
  EXPECT_EQ(rows(1, 23), lines(1, 23));
}

TEST_F(Browse, AShortFileNeverMoves) {
  open(test::numberedLines(5));
  for (const VTermKey key : {VTERM_KEY_PAGEDOWN, VTERM_KEY_END, VTERM_KEY_DOWN, VTERM_KEY_UP, VTERM_KEY_PAGEUP}) {
    term_.pressKeyAndSettle(key);
    std::vector<std::string> expected = lines(1, 5);
    // Rows 6 to 23 are expected blank.
    expected.resize(23);
    EXPECT_EQ(rows(1, 23), expected) << "key " << key;
  }
}

TEST_F(Browse, ALargestFileOfManyLinesPagesToItsEnd) {
  std::string text = test::numberedLines(6000);
  // The right side is worked out before text grows, so the size it subtracts is that of the 6000
  // lines alone.
  text += "\n" + std::string(65519 - text.size() - 1, '.');  // exactly 65519 bytes, 6001 lines
  open(text);
  term_.pressKey(VTERM_KEY_END);
  const std::vector<std::string> end = {"line 6000", std::string(80, '.')};
  EXPECT_EQ(shown(22, end), end);
  term_.pressKey(VTERM_KEY_PAGEUP);
  EXPECT_EQ(shown(1, {"line 5956"}), std::vector<std::string>{"line 5956"});
  term_.pressKeyAndSettle(VTERM_KEY_HOME);
  test::startSearch(term_, "line 4321");
  term_.pressKey(VTERM_KEY_ENTER);
  EXPECT_EQ(shown(23, {"line 4321"}), std::vector<std::string>{"line 4321"}) << "lines past the 2000th are searched";
}

TEST_F(Browse, SearchHighlightsTheMatchUntilAKeyThenRestoresTheKeyLine) {
  open(test::numberedLines(100));
  test::startSearch(term_, "line 41");
  EXPECT_EQ(row(24).substr(0, 20), " Search for: line 41");
  term_.pressKey(VTERM_KEY_ENTER);
  EXPECT_EQ(test::highlightOnceShown(term_, {23}), std::vector<int>{23});
  EXPECT_EQ(row(23), padded("line 41")) << "a match below the page becomes its last row";
  EXPECT_EQ(row(1), padded("line 19"));
  term_.pressKey(VTERM_KEY_DOWN);  // ends the highlight and is not taken as a move
  EXPECT_EQ(test::highlightOnceShown(term_, {}), std::vector<int>{});
  EXPECT_EQ(shown(24, {keyRow}), std::vector<std::string>{keyRow});
  EXPECT_EQ(row(1), padded("line 19"));
}

TEST_F(Browse, SearchCases) {
  const std::string text = "alpha\n" + std::string(79, '.') + "beyond\n" + test::numberedLines(60);
  const struct {
    const char* what;
    VTermKey before;  // a key pressed before the search (VTERM_KEY_NONE: none)
    std::string typed;
    VTermKey end;
    std::vector<int> highlighted;
  } cases[] = {
      {"an empty text highlights the top row", VTERM_KEY_NONE, "", VTERM_KEY_ENTER, {1}},
      {"found on the top row", VTERM_KEY_NONE, "alpha", VTERM_KEY_ENTER, {1}},
      {"found lower on the page", VTERM_KEY_NONE, "line 3", VTERM_KEY_ENTER, {5}},
      {"the top row after paging is searched", VTERM_KEY_PAGEDOWN, "line 22", VTERM_KEY_ENTER, {1}},
      {"past byte 80 of a line", VTERM_KEY_NONE, "beyond", VTERM_KEY_ENTER, {}},
      {"above the top line", VTERM_KEY_PAGEDOWN, "alpha", VTERM_KEY_ENTER, {}},
      {"case matters", VTERM_KEY_NONE, "ALPHA", VTERM_KEY_ENTER, {}},
      {"Esc cancels", VTERM_KEY_NONE, "alpha", VTERM_KEY_ESCAPE, {}},
  };
  for (const auto& c : cases) {
    VtermTerminal term;
    const test::FixtureFile fixture("search.txt", text);
    ASSERT_TRUE(test::startViewer(term, "browse", {fixture.path()}));
    if (c.before != VTERM_KEY_NONE) {
      const std::string first = term.rowText(1);
      term.pressKey(c.before);
      // The page must have moved before its top row is noted below; otherwise the check that the
      // search left the page alone would compare with the old page.
      term.waitFor([&] { return term.rowText(1) != first; });
    }
    const std::string top = term.rowText(1);
    test::startSearch(term, c.typed);
    term.pressKey(c.end);
    // No highlight is also what the screen shows while the text is being typed, so the return of
    // the key line is awaited first as the sign that the search has ended.
    if (c.highlighted.empty()) {
      EXPECT_EQ(test::rowsOnceShown(term, 24, {keyRow}), std::vector<std::string>{keyRow})
          << c.what << ": no key is waited for";
    }
    EXPECT_EQ(test::highlightOnceShown(term, c.highlighted), c.highlighted) << c.what << "\n" << term.describe();
    EXPECT_EQ(term.rowText(1), top) << c.what << ": the page did not move";
  }
}

TEST_F(Browse, SearchTextStopsAt81CharactersWithABellForEachKeyMore) {
  open("x\n");
  // 85 keys are 4 more than the 81 taken, hence 4 bells. The prompt fills 13 columns and the echo
  // 66, which leaves the last column of the row blank.
  test::startSearch(term_, std::string(85, 'k'));
  // Waits for at least 4 so that a surplus bell does not hold the test up; the exact comparison
  // after it reports one.
  term_.waitFor([&] { return term_.bellCount() >= 4; });
  EXPECT_EQ(term_.bellCount(), 4);
  EXPECT_EQ(row(24), " Search for: " + std::string(66, 'k') + " ") << "the echo stays on its row";
  EXPECT_EQ(row(0).substr(2, 6), "File: ") << "nothing scrolled";
  term_.pressKey(VTERM_KEY_ENTER);
  EXPECT_EQ(shown(24, {keyRow}), std::vector<std::string>{keyRow});
}

TEST_F(Browse, OtherOrdinaryKeysRingTheBellAndOtherExtendedKeysDoNothing) {
  open(test::numberedLines(50));
  const std::string screen = term_.screenText();
  term_.typeChar('x');
  term_.typeChar(' ');
  term_.waitFor([&] { return term_.bellCount() >= 2; });
  // Gives a third bell time to arrive before the count is compared.
  term_.waitSettled();
  EXPECT_EQ(term_.bellCount(), 2);
  term_.pressFunctionKey(5);
  term_.pressKey(VTERM_KEY_LEFT);
  term_.waitSettled();
  EXPECT_EQ(term_.bellCount(), 2);
  EXPECT_EQ(term_.screenText(), screen);
}

TEST_F(Browse, EscEndsWithStatus0OnAClearedScreen) {
  open(test::numberedLines(10));
  term_.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term_.waitExit()) << term_.describe();
  EXPECT_TRUE(term_.exitStatus().exited);
  EXPECT_EQ(term_.exitStatus().code, 0);
  EXPECT_FALSE(term_.contains("line 1")) << term_.describe();
  EXPECT_FALSE(term_.contains("Home=Top"));
}

TEST_F(Browse, FileBytesReachTheScreenOnlyAsGlyphs) {
  // Terminal sequences that would clear the screen, move the cursor, set the title or switch
  // screens if they were passed on. The literal is split after \x9B because the digits 31 would
  // otherwise be read as part of that hex escape.
  std::string hostile =
      "\x1B[2J\x1B[H\x1B]0;owned\x07\x9B"
      "31m\x1B[?1049h\x07\x07";
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  hostile += std::string("\0\x01\x08\x0B\x0C\x0E\x7F\x9B\xFF", 9);
  // The same 40 bytes twice, then a plain line: a byte that acted on the cursor in row 1 would
  // displace what follows it.
  open(hostile + "\n" + hostile + "\nend\n");
  for (int r = 1; r <= 2; ++r) {
    for (size_t i = 0; i < hostile.size(); ++i) {
      // The cast keeps bytes from 0x80 up positive where char is signed.
      EXPECT_EQ(term_.cell(static_cast<int>(i), r).ch, pc::cp437::toUnicode(static_cast<uint8_t>(hostile[i])))
          << "row " << r << " col " << i;
    }
  }
  EXPECT_EQ(row(3), padded("end"));
  EXPECT_EQ(term_.bellCount(), 0);
  EXPECT_EQ(row(0).substr(2, 6), "File: ");
  EXPECT_EQ(row(24), " " + padded(kKeyLine, 79));
}

TEST_F(Browse, AnEmptyFileShowsAnEmptyPage) {
  open("");
  EXPECT_EQ(row(0).substr(47, 8), "Size: 0 ");
  // 23 blank rows have 22 line feeds between them.
  EXPECT_EQ(term_.screenText(1, 23), std::string(22, '\n'));
  test::startSearch(term_, "");
  term_.pressKey(VTERM_KEY_ENTER);
  EXPECT_EQ(test::highlightOnceShown(term_, {1}), std::vector<int>{1}) << "its one empty line is found";
}

TEST_F(Browse, RunsOnTheMonochromeScreen) {
  VtermTerminal::Options mono;
  mono.env = {{"VPC_VIDEO", "mono"}};
  open(test::numberedLines(40), mono);
  EXPECT_EQ(row(1), padded("line 1"));
  term_.pressKey(VTERM_KEY_PAGEDOWN);
  // The last page of 40 lines starts at 40 - 22 = 18, short of a full page down.
  EXPECT_EQ(shown(1, {"line 18"}), std::vector<std::string>{"line 18"});
  EXPECT_EQ(row(24), " " + padded(kKeyLine, 79));
}

}  // namespace
