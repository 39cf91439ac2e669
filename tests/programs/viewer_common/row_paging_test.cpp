/*
 * Sends keys to the paging over byte-offset rows and checks where the top row lands. The main test
 * feeds the same random keys to the paging over a line index and expects both to agree on the top
 * and on whether to redraw. The others page hex rows and an empty file, and settle a top that a
 * shrunk file no longer reaches.
 */
#include "programs/common/viewer_common/row_paging.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "programs/common/viewer_common/hex_rows.h"
#include "programs/common/viewer_common/paging.h"
#include "programs/common/viewer_common/text_lines.h"
#include "programs/common/viewer_common/text_rows.h"
#include "tests/programs/viewer_common/open_fixture.h"

namespace {

namespace keys = pc::keys;
constexpr int kRows = 23;
constexpr uint16_t kKeys[] = {keys::Home, keys::End, keys::PageUp, keys::PageDown, keys::Up, keys::Down};

TEST(RowPaging, MovesAsThePagingOverTheLineIndex) {
  std::mt19937 random(3);
  // The counts lie around one, two and three pages of 23 rows (22 to 24, 45 to 47, 69 and 70),
  // where an error of one at the last page would show.
  for (const int lines : {1, 5, 22, 23, 24, 30, 45, 46, 47, 69, 70, 100, 250}) {
    const std::string text = test::numberedLines(lines);
    test::OpenFixture file("paging.txt", text);
    viewer::TextRows rows(file.bytes(), {});
    const std::vector<uint16_t> index = viewer::indexLines(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const int32_t maxTop = viewer::maxTopFor(static_cast<int32_t>(index.size()), kRows);
    int32_t topLine = 0;
    uint64_t top = 0;
    for (int step = 0; step < 200; ++step) {
      const uint16_t key = kKeys[random() % std::size(kKeys)];
      const bool redraw = viewer::applyPagingKey(key, topLine, maxTop, kRows);
      ASSERT_EQ(viewer::applyRowPagingKey(key, rows, top, kRows), redraw) << lines << " lines, " << keys::name(key);
      // topLine counts lines while top is a byte offset; the index turns the one into the other.
      ASSERT_EQ(top, index[static_cast<size_t>(topLine)]) << lines << " lines, " << keys::name(key);
    }
  }
}

TEST(RowPaging, HexRowsPageSixteenBytesAtATime) {
  test::OpenFixture file("hex.bin", std::string(16 * 100 + 3, 'h'));  // 101 rows
  viewer::HexRows rows(file.bytes());
  uint64_t top = 0;
  EXPECT_TRUE(viewer::applyRowPagingKey(keys::End, rows, top, kRows));
  // 101 rows less a page of 23 put the last top at row 78, and a page up from there gives 78 - 23
  // = 55.
  EXPECT_EQ(top, 16u * 78);
  EXPECT_TRUE(viewer::applyRowPagingKey(keys::PageUp, rows, top, kRows));
  EXPECT_EQ(top, 16u * 55);
  EXPECT_FALSE(viewer::applyRowPagingKey(keys::Down, rows, top = 16 * 78, kRows)) << "the last page";

  test::OpenFixture empty("empty.bin", "");
  viewer::HexRows none(empty.bytes());
  for (const uint16_t key : kKeys) {
    top = 0;
    viewer::applyRowPagingKey(key, none, top, kRows);
    EXPECT_EQ(top, 0u) << keys::name(key);
  }
}

TEST(RowPaging, ATopPastTheEndOfAShrunkFileSettlesOnTheLastPage) {
  test::OpenFixture file("shrink.txt", test::numberedLines(200));
  viewer::TextRows rows(file.bytes(), {});
  uint64_t top = 0;
  viewer::applyRowPagingKey(keys::End, rows, top, kRows);
  const uint64_t middle = rows.rowAt(top / 2);
  std::filesystem::resize_file(file.path(), middle + 3);  // into the line at middle
  ASSERT_EQ(file.bytes().refresh(), viewer::FileBytes::Change::Shrunk);
  // top still holds the End position in the 200 lines, which now lies past the end of the file.
  const uint64_t settled = viewer::settledTop(rows, top, kRows);
  EXPECT_EQ(settled, viewer::lastPageTop(rows, kRows));
  EXPECT_EQ(viewer::rowsBetween(rows, settled, middle, kRows), 22) << "the cut line is the last page's last";
  EXPECT_EQ(viewer::settledTop(rows, 0, kRows), 0u) << "a top that still fits stays";
}

}  // namespace
