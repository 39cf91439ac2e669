/*
 * Checks the division of a file into rows that start at byte offsets, and the search over them.
 * Walking forward, walking back and looking up the row of an offset must agree with one list of
 * starts, taken from the line index or, for very long lines, written out by hand. The search is
 * compared with a plain scan of every row on random texts, then run over a file of 3 MiB. A search
 * forward includes the row it starts from and a search backward leaves it out, which decides how a
 * caller continues from a match.
 */
#include "programs/common/viewer_common/text_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "programs/common/viewer_common/text_lines.h"
#include "tests/programs/viewer_common/open_fixture.h"

namespace {

using viewer::TextRows;
constexpr uint64_t kLong = TextRows::kLongRowBytes;

// Every row start, walked forward from the first row.
std::vector<uint64_t> rowsForward(TextRows& rows) {
  std::vector<uint64_t> starts;
  // The walk ends when next has no row to give, so next must move on from the last row to nothing,
  // not repeat it.
  for (std::optional<uint64_t> row = 0; row; row = rows.next(*row)) starts.push_back(*row);
  return starts;
}

// Every row start, walked back from the last row.
std::vector<uint64_t> rowsBackward(TextRows& rows) {
  std::vector<uint64_t> starts;
  // Rows arrive last first; inserting at the front puts them in the rising order that rowsForward
  // gives, so one expected list serves both.
  for (std::optional<uint64_t> row = rows.last(); row; row = rows.previous(*row)) starts.insert(starts.begin(), *row);
  return starts;
}

std::string randomText(std::mt19937& random, size_t length) {
  const char alphabet[] = "ab \n\t\r\x1A";
  std::string text(length, ' ');
  // The - 1 leaves the literal's closing zero byte out of the choice.
  for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
  return text;
}

TEST(TextRows, RowsAreTheLinesOfTheLineIndexBothWays) {
  std::mt19937 random(11);
  std::vector<std::string> texts = {"", "x", "\n", "a\nb", "a\nb\n", "\n\n\n"};
  for (int i = 0; i < 30; ++i) texts.push_back(randomText(random, random() % 300));
  for (const std::string& text : texts) {
    test::OpenFixture file("rows.txt", text);
    TextRows rows(file.bytes(), {});
    const std::vector<uint16_t> index = viewer::indexLines(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const std::vector<uint64_t> lines(index.begin(), index.end());
    EXPECT_EQ(rowsForward(rows), lines) << testing::PrintToString(text);
    EXPECT_EQ(rowsBackward(rows), lines) << testing::PrintToString(text);
    for (uint64_t offset = 0; offset < text.size(); ++offset) {
      // The row of an offset is the last start not above it. With starts 0 and 2, offset 1 finds 2
      // as the first larger start and steps back to 0; the first start is 0, so there is always
      // one to step back to.
      const uint64_t expected = *std::prev(std::upper_bound(lines.begin(), lines.end(), offset));
      ASSERT_EQ(rows.rowAt(offset), expected) << "offset " << offset << " of " << testing::PrintToString(text);
    }
  }
}

// Breaks lie at multiples of kLong counted from the start of the file, not of the line, and the
// first must be at least kLong past the line's start. A line begun at 3 therefore skips the
// multiple kLong, only kLong - 3 bytes on, and breaks at 2 * kLong. No break is made where just
// the feed or the end of the file would follow.
TEST(TextRows, ALineWithoutFeedForLongerThanALongRowBreaksAtItsMultiples) {
  const struct {
    const char* what;
    std::string text;
    std::vector<uint64_t> starts;
  } cases[] = {
      {"exactly a long row: no break at the file's end", std::string(kLong, 'x'), {0}},
      {"one byte more", std::string(kLong + 1, 'x'), {0, kLong}},
      {"begun after a feed: the first multiple a long row on",
       "ab\n" + std::string(3 * kLong, 'x'),
       {0, 3, 2 * kLong, 3 * kLong}},
      {"a feed just before a multiple",
       std::string(kLong - 1, 'x') + "\n" + std::string(kLong + 5, 'y'),
       {0, kLong, 2 * kLong}},
      {"lines shorter than a long row never break",
       std::string(kLong - 10, 'x') + "\n" + std::string(kLong - 10, 'y'),
       {0, kLong - 9}},
      {"a feed right after a break", std::string(kLong, 'x') + "\nz", {0, kLong + 1}},
  };
  for (const auto& c : cases) {
    test::OpenFixture file("long.txt", c.text);
    TextRows rows(file.bytes(), {});
    EXPECT_EQ(rowsForward(rows), c.starts) << c.what;
    EXPECT_EQ(rowsBackward(rows), c.starts) << c.what;
    for (size_t i = 0; i < c.starts.size(); ++i) {
      const uint64_t end = i + 1 < c.starts.size() ? c.starts[i + 1] : c.text.size();
      // The first, a middle and the last byte of a row must lead back to its start.
      for (const uint64_t offset : {c.starts[i], (c.starts[i] + end) / 2, end - 1}) {
        if (offset < c.text.size()) {
          EXPECT_EQ(rows.rowAt(offset), c.starts[i]) << c.what << ", offset " << offset;
        }
      }
    }
  }
}

TEST(TextRows, TextLeavesOutReturnsAndFollowsItsRule) {
  test::OpenFixture file("text.txt", "a\tb\r\nc\rd" + std::string(100, 'e') + "\n");
  TextRows rows(file.bytes(), {});
  EXPECT_EQ(rows.text(0, {}), "a     b");
  EXPECT_EQ(rows.text(0, {.expandTabs = false}), "a\tb");
  // The limit counts expanded characters: the a and two of the tab's five spaces.
  EXPECT_EQ(rows.text(0, {.expandTabs = true, .limit = 3}), "a  ");
  // The second line starts at 5, after a, tab, b, return and feed. Its own return vanishes, so c
  // and d come together; shown then cuts the row at 80 characters.
  EXPECT_EQ(rows.text(5, {}), "cd" + std::string(100, 'e'));
  EXPECT_EQ(rows.shown(5), "cd" + std::string(78, 'e'));
  EXPECT_EQ(rows.text(*rows.next(5), {}), "") << "the empty last row";
}

// The rows a search must find, tried one by one.
std::optional<uint64_t> slowFind(TextRows& rows, const std::string& needle, uint64_t from, bool forward,
                                 viewer::TextRule rule) {
  std::optional<uint64_t> found;
  for (std::optional<uint64_t> row = 0; row; row = rows.next(*row)) {
    // Forward takes the first match at or after from. Backward looks only before it and keeps
    // overwriting found, so the match nearest to from remains.
    const bool inRange = forward ? *row >= from : *row < from;
    if (!inRange || rows.text(*row, rule).find(needle) == std::string::npos) continue;
    if (forward) return row;
    found = row;
  }
  return found;
}

TEST(TextRows, FindAgreesWithTryingEveryRow) {
  std::mt19937 random(5);
  const viewer::TextRule rules[] = {{.expandTabs = false, .limit = 80}, {.expandTabs = true, .limit = SIZE_MAX}};
  for (int i = 0; i < 40; ++i) {
    std::string text = randomText(random, 200 + random() % 400);
    if (i % 4 == 0) text.insert(random() % text.size(), std::string(kLong + 100, 'b'));  // a broken row
    test::OpenFixture file("find.txt", text);
    for (const viewer::TextRule& rule : rules) {
      TextRows rows(file.bytes(), rule);
      for (int k = 0; k < 10; ++k) {
        const size_t at = random() % text.size();
        // Needles cut from the text may hold feeds, returns or tabs, which a row's text may lack,
        // so finding nothing is compared as well.
        std::string needle = text.substr(at, 1 + random() % 4);
        if (k == 0) needle = "a b";  // matches tabs as spaces only
        if (k == 1) needle = "ab";   // split by a return in the middle of a line
        // The offset may equal the text's size; rowAt turns it into a row start, as the search is
        // given here.
        const uint64_t from = rows.rowAt(random() % (text.size() + 1));
        for (const bool forward : {true, false}) {
          const auto direction = forward ? viewer::RowSpace::Direction::Forward : viewer::RowSpace::Direction::Backward;
          ASSERT_EQ(rows.find(needle, from, direction), slowFind(rows, needle, from, forward, rule))
              << testing::PrintToString(needle) << (forward ? " forward" : " backward") << " from " << from << ", tabs "
              << rule.expandTabs << ", text " << i;
        }
      }
    }
  }
}

TEST(TextRows, FindCrossesItsReadingChunks) {
  // Lines of 50 bytes over 3 MiB, with needles placed about the 1 MiB chunks' seams.
  std::string text;
  while (text.size() < 3 << 20) text += std::string(49, '.') + "\n";
  // The first needle has three bytes on either side of 1 MiB, the second one byte before 2 MiB and
  // five after. None of them covers a feed, so the lines stay 50 bytes long.
  const size_t seams[] = {(1 << 20) - 3, (2 << 20) - 1, (3 << 20) - 60};
  for (const size_t seam : seams) text.replace(seam, 6, "needle");
  test::OpenFixture file("chunks.txt", text);
  TextRows rows(file.bytes(), {.expandTabs = true, .limit = SIZE_MAX});
  uint64_t from = 0;
  for (const size_t seam : seams) {
    const std::optional<uint64_t> found = rows.find("needle", from, viewer::RowSpace::Direction::Forward);
    ASSERT_EQ(found, rows.rowAt(seam)) << "forward to " << seam;
    // Forward includes the starting row, so going on from the match itself would find it again.
    from = *rows.next(*found);
  }
  for (const size_t seam : {seams[2], seams[1], seams[0]}) {
    const std::optional<uint64_t> found = rows.find("needle", from, viewer::RowSpace::Direction::Backward);
    ASSERT_EQ(found, rows.rowAt(seam)) << "backward to " << seam;
    // Backward leaves the starting row out, so the match itself is the next start. The first round
    // begins after the third needle, where the forward loop stopped.
    from = *found;
  }
  EXPECT_EQ(rows.find("needle", from, viewer::RowSpace::Direction::Backward), std::nullopt);
}

}  // namespace
