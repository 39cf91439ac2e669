/*
 * Checks how a text is drawn as a page of 80-column cells, and how a search finds a line at or
 * below a given one. Both take the text with the line starts that viewer::indexLines makes from
 * it. The page tests share a fixture holding text, line starts and cells, so show has to run
 * before row gives anything useful.
 */
#include "programs/browse/browse_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/common/viewer_common/text_lines.h"
#include "tests/support/process/fixture_file.h"

namespace {

using namespace std::string_literals;

// Text rows in a plain buffer standing in for video memory: 23 rows of 80 cells,
// characters preset to '#' and colours to a pattern, so untouched bytes show.
class Page : public ::testing::Test {
 protected:
  void show(const std::string& text, int32_t topLine) {
    text_ = text;
    lineStart_ = viewer::indexLines(bytes(), text_.size());
    for (size_t i = 0; i < cells_.size(); i += 2) {
      cells_[i] = '#';
      // The colour depends on the cell number, modulo 7: row 1 starts at cell 80 and so with
      // colour 3, not with 0 as row 0 does.
      cells_[i + 1] = static_cast<uint8_t>(i / 2 % 7);
    }
    browse::drawPage(cells_.data(), browse::kPageRows, bytes(), text_.size(), lineStart_, topLine);
  }
  std::string row(int r) const {
    std::string out;
    // A cell is two bytes, character first: row 1, column 2 is byte (80 + 2) * 2 = 164.
    for (int c = 0; c < 80; ++c) out += static_cast<char>(cells_[static_cast<size_t>((r * 80 + c) * 2)]);
    return out;
  }
  // Takes at most 80 bytes, as the unsigned subtraction would wrap for more.
  static std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(text_.data()); }

  std::string text_;
  std::vector<uint16_t> lineStart_;
  std::vector<uint8_t> cells_ = std::vector<uint8_t>(23 * 160);
};

TEST_F(Page, ShowsLinesFromTheTopLineAndBlanksTheRest) {
  show("one\ntwo\nthree\n", 0);
  EXPECT_EQ(row(0), padded("one"));
  EXPECT_EQ(row(2), padded("three"));
  EXPECT_EQ(row(3), padded("")) << "the empty last line";
  for (int r = 4; r < 23; ++r) EXPECT_EQ(row(r), padded("")) << "row " << r;
  // The odd bytes still hold the pattern from show, so drawing may write characters only.
  for (size_t i = 1; i < cells_.size(); i += 2) ASSERT_EQ(cells_[i], i / 2 % 7) << "colour byte " << i;
}

TEST_F(Page, StartsAtTheTopLine) {
  show(test::numberedLines(30), 7);
  EXPECT_EQ(row(0), padded("line 8"));
  EXPECT_EQ(row(22), padded("line 30"));
}

TEST_F(Page, ExpandsTabsAndCutsLongLines) {
  show("a\tb\n" + std::string(100, 'x') + "\n" + std::string(77, '-') + "\tz", 0);
  // The tab becomes five blanks here. After 77 dashes only three of them fit, and the z falls off
  // the row.
  EXPECT_EQ(row(0), padded("a     b"));
  EXPECT_EQ(row(1), std::string(80, 'x'));
  EXPECT_EQ(row(2), std::string(77, '-') + "   ");
}

TEST_F(Page, WritesControlBytesUnchanged) {
  // The s suffix keeps the bytes after the NUL, and the break after \x9B keeps the digits of 31m
  // out of the hexadecimal escape.
  const std::string hostile =
      "\x1B[2J\x1B]0;title\x07\x9B"
      "31m\0end\x7F\xFF"s;
  show(hostile, 0);
  EXPECT_EQ(row(0), padded(hostile));
}

struct FindCase {
  const char* what;
  std::string text;
  int32_t from;
  std::string needle;
  std::optional<int32_t> line;
};

TEST(FindLine, LooksAtTheFirst80BytesOfEachLineFromTheTopLineOn) {
  // The needle starts at offset 79, so only its first letter lies within the 80 bytes searched.
  const std::string far = std::string(79, '.') + "needle\nplain";
  const FindCase cases[] = {
      {"on the first line searched", "needle\nneedle", 0, "needle", 0},
      {"the top line is included", "x\nneedle\nneedle", 1, "needle", 1},
      {"above the top line", "needle\nnothing", 1, "needle", std::nullopt},
      {"a later line", test::numberedLines(60), 3, "line 45", 44},
      {"an empty text finds the top line", "a\nb\nc", 2, "", 2},
      {"beyond byte 80", far, 0, "needle", std::nullopt},
      {"ending at byte 80", std::string(74, '.') + "needle", 0, "needle", 0},
      {"across a line end", "nee\ndle", 0, "needle", std::nullopt},
      {"tabs are not expanded", "a\tb", 0, "a\tb", 0},
      {"expanded tabs do not match", "a\tb", 0, "a     b", std::nullopt},
      {"case matters", "Needle", 0, "needle", std::nullopt},
      {"past the last line", "a\nb", 5, "", std::nullopt},
      {"in an empty text", "", 0, "", 0},
      {"bytes after a NUL", "x\0needle"s, 0, "needle", 0},
  };
  for (const FindCase& c : cases) {
    const auto text = reinterpret_cast<const uint8_t*>(c.text.data());
    const std::vector<uint16_t> starts = viewer::indexLines(text, c.text.size());
    EXPECT_EQ(browse::findLine(text, c.text.size(), starts, c.from, c.needle), c.line) << c.what;
  }
}

}  // namespace
