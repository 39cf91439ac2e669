/*
 * Checks the 80-character status line, first as plain text and then as drawn into video memory.
 * Expected rows are built by writing values over a blank row in the order given, so a later field
 * covers an earlier one just as the line under test must do it. The cases cover fixed columns,
 * fields pushed on by a long size, and cuts at the right edge.
 */
#include "programs/common/viewer_common/status_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/headless/headless_control.h"
#include "platform/pc_memory.h"
#include "tests/support/text/video_text.h"

namespace {

std::string text(const viewer::StatusFields& fields) {
  const std::array<char, 80> line = viewer::statusLineText(fields);
  return std::string(line.data(), line.size());
}

// Column c (from 1) onwards of an expected row, the rest blank.
std::string at(std::initializer_list<std::pair<int, std::string>> fields) {
  std::string row(80, ' ');
  for (const auto& [column, value] : fields) row.replace(static_cast<size_t>(column - 1), value.size(), value);
  return row;
}

constexpr pc::FileTime kDate{2024, 3, 7, 13, 5, 9};

TEST(StatusLine, PlacesEachFieldAtItsColumn) {
  EXPECT_EQ(text({"notes.txt", kDate, 1234, 0}),
            at({{3, "File: notes.txt"}, {26, "Date: 03-07-2024"}, {48, "Size: 1234"}, {63, "Attr: R-W"}}));
  EXPECT_EQ(text({"ro.txt", {1999, 12, 31}, 0, pc::kReadOnlyAttribute}),
            at({{3, "File: ro.txt"}, {26, "Date: 12-31-1999"}, {48, "Size: 0"}, {63, "Attr: R"}}));
}

// 0x21 and 0x03 have the lowest bit set beside another one and still expect R-W, so testing that
// bit by itself would fail here.
TEST(StatusLine, ReadOnlyShowsOnlyForTheReadOnlyAttributeAlone) {
  for (const uint8_t attribute : {0x00, 0x20, 0x21, 0x03}) {
    EXPECT_EQ(text({"f", kDate, 1, attribute}).substr(62, 9), "Attr: R-W") << int{attribute};
  }
}

TEST(StatusLine, ALongNameIsOverwrittenByTheLaterFieldsAndCutAtTheEdge) {
  // The name starts at column 9, so 72 of its 100 characters reach column 80; the date then covers
  // columns 26 to 41 and the name shows again behind it.
  std::string name;
  for (int i = 0; i < 10; ++i) name += "0123456789";
  const std::string line = text({name, kDate, 65519, 0});
  EXPECT_EQ(line,
            at({{3, "File: " + name.substr(0, 72)}, {26, "Date: 03-07-2024"}, {48, "Size: 65519"}, {63, "Attr: R-W"}}));
}

// Nine digits end the size at column 62, so after a blank the attribute starts at 64 instead of
// 63. Ten digits push it to 65, and the notice follows one blank after the attribute.
TEST(StatusLine, ALargeSizeMovesTheAttributeOnAndTheNoticeFollowsIt) {
  EXPECT_EQ(
      text({"log", kDate, 999999999, 0, "shrunk"}),
      at({{3, "File: log"}, {26, "Date: 03-07-2024"}, {48, "Size: 999999999"}, {64, "Attr: R-W"}, {74, "shrunk"}}));
  EXPECT_EQ(
      text({"log", kDate, 4294967296, pc::kReadOnlyAttribute, "shrunk"}),
      at({{3, "File: log"}, {26, "Date: 03-07-2024"}, {48, "Size: 4294967296"}, {65, "Attr: R"}, {73, "shrunk"}}));
  EXPECT_EQ(text({"log", kDate, 123456789012345, 0, "shrunk"}).substr(47), "Size: 123456789012345 Attr: R-W s")
      << "cut at the edge";
}

TEST(StatusLine, NameBytesAreKeptAsTheyAre) {
  const std::string name = "a\nb\r\x1B[2J\x07";
  EXPECT_EQ(text({name, kDate, 5, 0}).substr(8, name.size()), name);
}

TEST(StatusLine, DrawingColoursTheWholeRow) {
  // The check of the row below needs a fresh screen, whose attributes are 0x07.
  pc::headless::reset();
  uint8_t* row = pc::farPointer(pc::kColorTextSegment, 0);
  viewer::drawStatusLine(row, {"x.txt", kDate, 42, 0});
  EXPECT_EQ(test::rowText(0), at({{3, "File: x.txt"}, {26, "Date: 03-07-2024"}, {48, "Size: 42"}, {63, "Attr: R-W"}}));
  for (int column = 0; column < 80; ++column) ASSERT_EQ(test::attrAt(column, 0), 0x70) << "column " << column;
  EXPECT_EQ(test::attrAt(0, 1), 0x07) << "the row below is left alone";
}

}  // namespace
