/*
 * Checks how a file is read into memory as text: carriage returns are dropped and reading stops at
 * the first 0x1A byte. The byte filter is tested by itself on short strings, then the whole load
 * on fixture files. Load failures are checked by the return value and by the message left on the
 * headless screen, which is why the fixture clears it before each test.
 */
#include "programs/common/viewer_common/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/headless/headless_control.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/text/video_text.h"

namespace {

using namespace std::string_literals;

constexpr viewer::LoadMessages kMessages = {"missing %s\n", "closed %s\n", "large %s\n", "memory\n"};

// The filter packs the kept bytes at the front of the buffer and returns their count; bytes is a
// copy, so the caller's string stays as it was.
std::string kept(std::string bytes) {
  const size_t length = viewer::keepTextModeBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
  return bytes.substr(0, length);
}

// The length is passed on because a text may contain zero bytes.
std::string textOf(const viewer::TextFile& file) {
  return std::string(reinterpret_cast<const char*>(file.text.get()), file.textLength);
}

TEST(TextModeReading, DropsCarriageReturnsAndStopsAtTheFirstEndMark) {
  // Some literals are split after \x1A because a hex escape takes in every hex digit that follows,
  // such as the d of "dropped".
  const struct {
    std::string raw;
    std::string text;
  } cases[] = {
      {"one\r\ntwo\r\n", "one\ntwo\n"},
      {"lone\rreturn\r", "lonereturn"},
      {"kept\x1A"
       "dropped\x1A more",
       "kept"},
      {"\x1A"
       "all gone",
       ""},
      {"\r\r\r", ""},
      {"a\r\n\x1A\r\nb", "a\n"},
      {"nul\0inside\x7F\xFF"s, "nul\0inside\x7F\xFF"s},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(kept(c.raw), c.text) << "raw: " << testing::PrintToString(c.raw);
}

class LoadTextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::headless::reset();
    pc::clearScreen();
  }
  viewer::TextFile file;
};

TEST_F(LoadTextFile, ReadsInTextModeAndKeepsTheSizeOnDisk) {
  const test::FixtureFile fixture("crlf.txt", "first\r\nsecond\r\n\x1Atail");
  ASSERT_TRUE(viewer::loadTextFile(fixture.path().c_str(), kMessages, file));
  EXPECT_EQ(textOf(file), "first\nsecond\n");
  // 7 + 8 bytes for the two lines, 1 for the end mark and 4 for the tail, although only 13 bytes
  // are kept as text.
  EXPECT_EQ(file.fileSize, 20);
  EXPECT_EQ(test::screenText(), std::string(24, '\n')) << "nothing printed";
}

TEST_F(LoadTextFile, AnEmptyFileLoadsAsAnEmptyText) {
  const test::FixtureFile fixture("empty.txt", "");
  ASSERT_TRUE(viewer::loadTextFile(fixture.path().c_str(), kMessages, file));
  // An empty text still has a buffer, which sets it apart from a refused file, whose text stays
  // null.
  EXPECT_NE(file.text, nullptr);
  EXPECT_EQ(file.textLength, 0);
  EXPECT_EQ(file.fileSize, 0);
}

TEST_F(LoadTextFile, TakesFilesUpTo65519Bytes) {
  const test::FixtureFile largest("largest.txt", std::string(65519, 'x'));
  ASSERT_TRUE(viewer::loadTextFile(largest.path().c_str(), kMessages, file));
  EXPECT_EQ(file.textLength, 65519);

  const test::FixtureFile tooLarge("too_large.txt", std::string(65520, 'x'));
  viewer::TextFile refused;
  EXPECT_FALSE(viewer::loadTextFile(tooLarge.path().c_str(), kMessages, refused));
  EXPECT_EQ(test::rowText(0, 0, 6 + tooLarge.path().size()), "large " + tooLarge.path());
  EXPECT_EQ(refused.text, nullptr) << "nothing is allocated for a file that is refused";
}

TEST_F(LoadTextFile, ASizeThatCarriageReturnsBringOverTheLimitIsStillRefused) {
  // The loop ends at exactly 65520 bytes, 13104 lines of 5. Without returns they would be 52416,
  // well under the limit, so this shows that the size on disk decides.
  std::string bytes;
  while (bytes.size() < 65520) bytes += "abc\r\n";
  const test::FixtureFile fixture("crlf_large.txt", bytes);
  EXPECT_FALSE(viewer::loadTextFile(fixture.path().c_str(), kMessages, file));
}

TEST_F(LoadTextFile, WhatTheSearchDoesNotFindIsReportedWithItsName) {
  // A missing name, a directory and a device get the same first message, not the one for a file
  // that cannot be opened.
  const char* paths[] = {"/no/such/file.txt", "/tmp", "/dev/null"};
  int row = 0;
  for (const char* path : paths) {
    EXPECT_FALSE(viewer::loadTextFile(path, kMessages, file)) << path;
    EXPECT_EQ(test::rowText(row), "missing " + std::string(path) + std::string(72 - std::string(path).size(), ' '))
        << "each message ends its row, the next starts at column 1";
    ++row;
  }
}

}  // namespace
