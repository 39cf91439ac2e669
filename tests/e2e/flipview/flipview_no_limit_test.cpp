/*
 * Runs the viewer on files of a mebibyte and of more than 4 GiB and compares whole screen rows
 * with rows built here byte by byte. The fixture's helpers send a key, wait for the expected row
 * and return what is really on the screen, so a failed comparison prints the actual text. Each
 * test opens its file first and then moves between the text and hex views in the one terminal of
 * the fixture. The sparse file also serves to bound the memory the viewer uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/programs/large_files.h"
#include "tests/support/programs/viewer_terminal.h"
#include "tests/support/text/text_format.h"

// flipview --no-limit in a real terminal: the hex view of files past the limit, with
// the offsets their size needs, searched both ways; the text view of a sparse file.
namespace {

using test::VtermTerminal;

// s with blanks to 80 characters (UTF-8: continuation bytes take no column).
class FlipviewNoLimit : public ::testing::Test {
 protected:
  void open(const test::FixtureFile& file) {
    ASSERT_TRUE(test::startViewer(term_, "flipview", {"--no-limit", file.path()}));
  }
  std::string rowOnceShown(int row, const std::string& expected) {
    // The result of the wait is dropped on purpose: after a time-out the row is read anyway, and
    // the caller's comparison shows how it differs.
    term_.waitFor([&] { return term_.rowText(row) == expected; });
    return term_.rowText(row);
  }
  // The expected row must differ from the one shown before the key, or the wait ends at once on
  // the old screen.
  std::string afterKey(VTermKey key, int row, const std::string& expected) {
    term_.pressKey(key);
    return rowOnceShown(row, expected);
  }
  std::string afterFlip(const std::string& firstRow) {
    term_.pressFunctionKey(1);
    return rowOnceShown(1, firstRow);
  }
  std::vector<int> search(char key, const std::string& text, const std::vector<int>& expected) {
    return test::searchWithAlt(term_, key, text, expected);
  }
  void endHighlight() { test::endHighlight(term_); }

  VtermTerminal term_;
};

TEST_F(FlipviewNoLimit, StartUpFailuresGiveFlipviewsOwnMessage) {
  VtermTerminal term;
  EXPECT_EQ(test::runToExit(term, "flipview", {"--no-limit", "/no/such/file"}), 1) << term.describe();
  EXPECT_EQ(term.rowText(0, 0, 29), "Can't find file /no/such/file") << term.describe();
}

TEST_F(FlipviewNoLimit, TheHexViewOfAMebibyteSearchesToItsLastRowAndBack) {
  std::string text = test::numberedLines(test::kMebibyteLines) + "\n";
  // Fills the last hex row with dots so that the tail starts a row of its own. With a remainder of
  // 5 it adds 11 dots; with 0 the outer modulo gives 0 rather than a full row of 16.
  text.append((16 - text.size() % 16) % 16, '.');
  const size_t lastRow = text.size();
  text += "the very end";
  const test::FixtureFile file("mebibyte.txt", text);
  open(file);
  const std::string first =
      test::padded("00000000: 6C 69 6E 65 20 31 0A 6C 69 6E 65 20 32 0A 6C 69 | line 1\u25D9line 2\u25D9li");
  ASSERT_EQ(afterFlip(first), first) << term_.describe();

  // The search text holds the bar between digits and characters, which is in the displayed row and
  // not in the file.
  EXPECT_EQ(search('s', "| the very end", {23}), std::vector<int>{23});
  char offset[16];
  std::snprintf(offset, sizeof offset, "%08zX: ", lastRow);
  // The tail has 12 bytes, so the 4 absent ones leave 4 * 3 = 12 blanks before the bar.
  const std::string end = test::padded(offset + std::string("74 68 65 20 76 65 72 79 20 65 6E 64 ") +
                                       std::string(12, ' ') + "| the very end");
  EXPECT_EQ(rowOnceShown(23, end), end);
  // The highlight is ended first, so that the next search key is not spent on it.
  endHighlight();
  EXPECT_EQ(search('r', "6C 69 6E 65 20 31 0A", {1}), std::vector<int>{1});
  EXPECT_EQ(rowOnceShown(1, first), first) << "back to the first row";
}

TEST_F(FlipviewNoLimit, ASparseFileOver4GiBShowsNineDigitOffsetsAndItsEnds) {
  // The suffix makes the shift 64 bits wide; in a 32-bit int it would overflow. The last byte is
  // at 0x100000063, the reason for nine digits.
  const uint64_t size = (4ull << 30) + 100;
  const test::FixtureFile file("sparse.bin", "");
  // The line break before the tail ends the long run of zeros, so "tail 1" begins a line of its
  // own.
  const std::string made = test::sparseFile(file, "first line\n", "\n" + test::tailLines(10), size);
  if (!made.empty()) GTEST_SKIP() << "no sparse file of 4 GiB here: " << made;
  open(file);
  EXPECT_EQ(term_.rowText(1), test::padded("first line"));
  // "first line" and its line break take 11 bytes; the other 5 come from the hole and read as
  // zeros.
  const std::string firstHex =
      test::padded("000000000: 66 69 72 73 74 20 6C 69 6E 65 0A 00 00 00 00 00 | first line\u25D9");
  ASSERT_EQ(afterFlip(firstHex), firstHex) << term_.describe();

  // 4 GiB + 100 bytes: the last row holds the last 4 bytes, "l 10", at 0x100000060.
  const std::string lastHex = test::padded("100000060: 6C 20 31 30 " + std::string(36, ' ') + "| l 10");
  EXPECT_EQ(afterKey(VTERM_KEY_END, 23, lastHex), lastHex);
  EXPECT_EQ(search('s', "| l 10", {23}), std::vector<int>{23});
  endHighlight();
  EXPECT_EQ(afterKey(VTERM_KEY_HOME, 1, firstHex), firstHex);

  EXPECT_EQ(afterFlip(test::padded("first line")), test::padded("first line")) << "the text view from its first line";
  EXPECT_EQ(afterKey(VTERM_KEY_END, 23, test::padded("tail 10")), test::padded("tail 10"));
  // Ten tail lines end on row 23, so the first of them is on row 23 - 9 = 14.
  EXPECT_EQ(term_.rowText(14), test::padded("tail 1"));

  // Taken after both views, the jumps to the end and the search, so that the peak covers them all.
  // A limit of 8 MiB fails if the viewer holds any large part of the file in memory.
  const long peak = test::peakMemoryKb(term_.pid());
  ASSERT_GT(peak, 0);
  // Sanitizers add memory of their own, so the limit says nothing in such a build.
  if (!test::kSanitized) {
    EXPECT_LT(peak, 8 * 1024) << "KiB at the peak";
  }
}

}  // namespace
