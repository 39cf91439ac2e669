/*
 * Checks the two functions that turn a text into lines: one lists the offsets at which lines
 * start, the other gives the displayable text of the line at such an offset. The long-file test
 * uses them together, looking up a line by its number in the index and expanding it from there.
 */
#include "programs/common/viewer_common/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"

namespace {

const uint8_t* bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

std::vector<uint16_t> index(const std::string& text) { return viewer::indexLines(bytes(text), text.size()); }

// A start may equal the text's size: the 22 bytes of the fourth case give a last line at 22, with
// nothing in it.
TEST(IndexLines, StartsALineAfterEveryLineFeed) {
  const struct {
    std::string text;
    std::vector<uint16_t> starts;
  } cases[] = {
      {"", {0}},
      {"no line feed", {0}},
      {"a\nbc\nd", {0, 2, 5}},
      {"ends with a line feed\n", {0, 22}},  // an empty last line
      {"\n\n", {0, 1, 2}},
      {"cr\r\nstays\r\n", {0, 4, 11}},  // the index itself does not look at carriage returns
  };
  for (const auto& c : cases) EXPECT_EQ(index(c.text), c.starts) << testing::PrintToString(c.text);
}

TEST(IndexLines, IndexesEveryLineOfALongFile) {
  const std::string text = test::numberedLines(5000);
  const std::vector<uint16_t> starts = index(text);
  ASSERT_EQ(starts.size(), 5000u);
  EXPECT_EQ(viewer::expandedLine(bytes(text), text.size(), starts[1999]), "line 2000");
  EXPECT_EQ(viewer::expandedLine(bytes(text), text.size(), starts[2000]), "line 2001");
  EXPECT_EQ(viewer::expandedLine(bytes(text), text.size(), starts[4999]), "line 5000");

  // With 65519 feeds there are 65520 starts, and the largest, 65519, still fits the 16-bit
  // entries.
  const std::string feeds(65519, '\n');
  const std::vector<uint16_t> many = index(feeds);
  ASSERT_EQ(many.size(), 65520u);
  EXPECT_EQ(many.back(), 65519);
}

// A tab adds five spaces wherever it stands, and the limit counts characters after that: 78
// letters and a tab under a limit of 80 keep two of the five spaces.
TEST(ExpandedLine, TabsBecomeFiveSpacesAndLinesAreCutAtTheLimit) {
  const struct {
    std::string text;
    size_t start;
    size_t limit;
    std::string line;
  } cases[] = {
      {"a\tb\nnext", 0, SIZE_MAX, "a     b"},
      {"\t\t", 0, SIZE_MAX, std::string(10, ' ')},
      {"1234567\tx", 0, SIZE_MAX, "1234567     x"},  // not a jump to a tab stop
      {"a\nsecond\tline", 2, SIZE_MAX, "second     line"},
      {std::string(100, 'x'), 0, 80, std::string(80, 'x')},
      {std::string(78, 'x') + "\tend", 0, 80, std::string(78, 'x') + "  "},  // a tab cut at the edge
      {"ctrl \x1B[31m\x07\x9B", 0, SIZE_MAX, "ctrl \x1B[31m\x07\x9B"},
      {"last\n", 5, SIZE_MAX, ""},
      {"short", 0, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewer::expandedLine(bytes(c.text), c.text.size(), c.start, c.limit), c.line)
        << testing::PrintToString(c.text) << " from " << c.start << " limit " << c.limit;
  }
}

}  // namespace
