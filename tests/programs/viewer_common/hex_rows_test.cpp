/*
 * Checks the text HexRows makes of 16-byte rows, the width of their offsets and the search through
 * them. Search results are compared with slowFind, which builds every row's text through
 * appendPart and looks for the needle in it, so both must agree on what a row contains.
 */
#include "programs/common/viewer_common/hex_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/programs/viewer_common/open_fixture.h"

namespace {

using viewer::HexRows;
using namespace std::string_literals;

TEST(HexRows, ShowsEachRowAfterItsOffset) {
  // The s suffix keeps the zero byte, which a plain C string would lose; the file has 20 bytes, so
  // the second row holds 4.
  test::OpenFixture file("hex.bin", "ABCDEFGHIJKLMNOPQR\n\0"s);
  HexRows rows(file.bytes());
  EXPECT_EQ(rows.shown(0), "00000000: 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 | ABCDEFGHIJKLMNOP");
  // Each of the 12 missing bytes leaves three spaces, 36 in all, which keeps the bar in its
  // column.
  EXPECT_EQ(rows.shown(16), "00000010: 51 52 0A 00 " + std::string(36, ' ') + "| QR\n" + std::string(1, '\0'));
  EXPECT_EQ(rows.last(), 16u);
  EXPECT_EQ(rows.next(16), std::nullopt);
}

TEST(HexRows, OffsetsWidenWithTheSize) {
  // The width follows the highest offset, not the size: 2^32 bytes end at FFFFFFFF, eight digits,
  // and one more byte needs a ninth.
  const struct {
    uint64_t size;
    int digits;
  } cases[] = {{0, 8}, {1, 8}, {1ull << 32, 8}, {(1ull << 32) + 1, 9}, {1ull << 40, 10}, {UINT64_MAX, 16}};
  for (const auto& c : cases) EXPECT_EQ(HexRows::offsetDigits(c.size), c.digits) << c.size;

  test::OpenFixture file("sparse.bin", "");
  std::filesystem::resize_file(file.path(), (5ull << 32) + 7);  // a hole of 20 GiB
  // The file was opened empty, so the new size is unknown until this look.
  file.bytes().refresh();
  HexRows rows(file.bytes());
  EXPECT_EQ(rows.last(), 5ull << 32);
  EXPECT_EQ(rows.shown(rows.last()),
            "500000000: 00 00 00 00 00 00 00 " + std::string(27, ' ') + "| " + std::string(7, '\0'));
}

// The row whose part holds needle, tried one by one.
std::optional<uint64_t> slowFind(const std::string& data, const std::string& needle, uint64_t from, bool forward) {
  std::optional<uint64_t> found;
  for (uint64_t row = 0; row < data.size(); row += 16) {
    std::string part;
    HexRows::appendPart({reinterpret_cast<const uint8_t*>(data.data()) + row, std::min<size_t>(16, data.size() - row)},
                        part);
    // Forward takes rows at or after from, backward only rows before it. Forward stops at its
    // first hit, while backward keeps overwriting found and so ends with the nearest one.
    if ((forward ? row < from : row >= from) || part.find(needle) == std::string::npos) continue;
    if (forward) return row;
    found = row;
  }
  return found;
}

TEST(HexRows, FindAgreesWithTryingEveryRow) {
  std::mt19937 random(9);
  // The 9 extra bytes make a short last row at 16 * 5000, which is also the last starting point
  // tried.
  std::string data(16 * 5000 + 9, '\0');  // more than one batch of rows
  for (char& c : data) c = "AB4D| \n"[random() % 7];
  data.replace(16 * 4500 + 14, 4, "ZZZZ");  // across two rows: never a match
  test::OpenFixture file("find.bin", data);
  HexRows rows(file.bytes());
  // "ZZ" is in rows 4500 and 4501, so forward from 0 gives the first and backward from row 4999
  // the second. The empty needle matches every row.
  const std::string needles[] = {"4D", "44 ", "| AB", "A B", "ZZZZ", "ZZ", "41 42 34 44 7C", "\n\n\n", ""};
  for (const std::string& needle : needles) {
    for (const uint64_t from : {uint64_t{0}, uint64_t{16 * 2000}, uint64_t{16 * 4999}, uint64_t{16 * 5000}}) {
      for (const bool forward : {true, false}) {
        const auto direction = forward ? viewer::RowSpace::Direction::Forward : viewer::RowSpace::Direction::Backward;
        EXPECT_EQ(rows.find(needle, from, direction), slowFind(data, needle, from, forward))
            << testing::PrintToString(needle) << (forward ? " forward" : " backward") << " from " << from;
      }
    }
  }
}

}  // namespace
