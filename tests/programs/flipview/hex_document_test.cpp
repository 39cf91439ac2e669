/*
 * Checks how bytes become hexadecimal rows, first through the row formatter alone, then through a
 * document that borrows the buffer of a loaded text document. The document tests write a fixture
 * file, load it as text and copy the text document into the hex one before asking for rows by
 * start offset. The text document is declared first, so its buffer outlives the borrower.
 */
#include "programs/flipview/hex_document.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_control.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/text/text_format.h"

namespace {

using namespace std::string_literals;

std::string row(const std::string& text, size_t start) {
  return flipview::hexRow(reinterpret_cast<const uint8_t*>(text.data()), text.size(), start);
}

TEST(HexRow, ShowsSixteenBytesAsDigitsThenAsThemselves) {
  const std::string text = "ABCDEFGHIJKLMNOPQRST";  // 20 bytes
  EXPECT_EQ(row(text, 0), "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 | ABCDEFGHIJKLMNOP");
  // 16 bytes take 3 characters each, 48 in all; the separator adds 2 and the characters 16.
  EXPECT_EQ(row(text, 0).size(), 66u);
  // Only 20 - 16 = 4 bytes are left for this row, so 12 places are filled with 1A in both parts.
  EXPECT_EQ(row(text, 16), "51 52 53 54 " + test::repeated("1A ", 12) + "| QRST" + std::string(12, '\x1A'));
}

TEST(HexRow, DigitsAreUpperCaseHighNibbleFirst) {
  EXPECT_EQ(row("\x01\xAB\xFF\x10\x7F\x80\x0A\x09\x1B\x9B\x20\x30\xC4\xFE\xEF\x0F", 0),
            "01 AB FF 10 7F 80 0A 09 1B 9B 20 30 C4 FE EF 0F | "
            "\x01\xAB\xFF\x10\x7F\x80\x0A\x09\x1B\x9B\x20\x30\xC4\xFE\xEF\x0F");
}

TEST(HexRow, AZeroByteEndsTheRightHandPart) {
  // The s suffix keeps the bytes behind the zero, which a plain literal would lose on conversion
  // to a string.
  EXPECT_EQ(row("ab\0cd"s + std::string(11, 'e'), 0), "61 62 00 63 64 " + test::repeated("65 ", 11) + "| ab");
  EXPECT_EQ(row("\0"s + std::string(15, 'z'), 0).size(), 50u);
}

class HexDocument : public ::testing::Test {
 protected:
  void SetUp() override { pc::headless::reset(); }
};

TEST_F(HexDocument, RowsComeFromTheSizeOnDiskAndPastTheTextRead1A) {
  std::string bytes;
  for (int i = 0; i < 5; ++i) bytes += std::string(18, static_cast<char>('a' + i)) + "\r\n";  // 100 bytes
  const test::FixtureFile fixture("hundred.txt", bytes);
  flipview::TextDocument text;
  ASSERT_TRUE(text.load(fixture.path().c_str()));
  // The 5 carriage returns are not counted: 100 - 5 = 95.
  EXPECT_EQ(text.textLength(), 95);
  text.buildIndex();
  flipview::HexDocument hex;
  hex.copyFrom(text);
  // Rows follow the 100 bytes on disk, 6 * 16 + 4, hence 7; the 95 characters of text would give
  // 6.
  ASSERT_EQ(hex.lineCount(), 7);
  std::string line;
  hex.getLine(line, hex.lineStart(5));
  EXPECT_EQ(line, test::repeated("65 ", 14) + "0A 1A | " + std::string(14, 'e') + "\n\x1A") << "bytes 80 to 95";
  hex.getLine(line, hex.lineStart(6));
  EXPECT_EQ(line, test::repeated("1A ", 16) + "| " + std::string(16, '\x1A')) << "bytes 96 to 111";
  EXPECT_EQ(hex.charAt(94), '\n');
  EXPECT_EQ(hex.charAt(95), 0x1A);
}

TEST_F(HexDocument, SharesTheTextDocumentsBufferWithoutOwningIt) {
  const test::FixtureFile fixture("shared.txt", "shared bytes\n");
  flipview::TextDocument text;
  ASSERT_TRUE(text.load(fixture.path().c_str()));
  flipview::HexDocument hex;
  hex.copyFrom(text);
  EXPECT_TRUE(text.ownsBuffer());
  EXPECT_FALSE(hex.ownsBuffer());
  EXPECT_EQ(hex.buffer(), text.buffer());
  EXPECT_EQ(hex.fileSize(), 13);
  EXPECT_EQ(hex.name(), "") << "the name stays with the text document";
}

TEST_F(HexDocument, HasOneRowPerSixteenBytesOnDisk) {
  const struct {
    size_t size;
    int32_t rows;
  } cases[] = {{0, 0}, {1, 1}, {16, 1}, {17, 2}, {20, 2}, {65519, 4095}};
  for (const auto& c : cases) {
    const test::FixtureFile fixture("rows.txt", std::string(c.size, 'r'));
    flipview::TextDocument text;
    ASSERT_TRUE(text.load(fixture.path().c_str()));
    flipview::HexDocument hex;
    hex.copyFrom(text);
    EXPECT_EQ(hex.lineCount(), c.rows) << c.size << " bytes";
    if (c.rows > 0) {
      EXPECT_EQ(hex.lineStart(c.rows - 1), (c.rows - 1) * 16);
    }
  }
}

}  // namespace
