/*
 * Checks block-wise reading of a file through FileBytes, and how its idea of the size follows the
 * file on disk. The tests change the file behind the open object, then compare the bytes and size
 * it gives before and after refresh, which reports the change since the last look.
 */
#include "programs/common/viewer_common/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/programs/viewer_common/open_fixture.h"

namespace {

// Gives one span only, so the result may stop at a block's end although the file goes on.
std::string bytesFrom(viewer::FileBytes& bytes, uint64_t offset) {
  const std::span<const uint8_t> span = bytes.from(offset);
  return std::string(span.begin(), span.end());
}

TEST(FileBytes, ReadsBlocksAtAnyOffsetAndNothingPastTheEnd) {
  std::string data(3 * viewer::FileBytes::kBlockBytes + 10, '.');
  // The word lies across the first block boundary: "se" closes the first block and "am" opens the
  // second.
  data.replace(viewer::FileBytes::kBlockBytes - 2, 4, "seam");
  test::OpenFixture file("blocks.bin", data);
  viewer::FileBytes& bytes = file.bytes();
  EXPECT_EQ(bytesFrom(bytes, viewer::FileBytes::kBlockBytes - 2), "se") << "a span ends with its block";
  EXPECT_EQ(bytesFrom(bytes, viewer::FileBytes::kBlockBytes).substr(0, 2), "am");
  EXPECT_EQ(bytesFrom(bytes, data.size() - 3), "...");
  EXPECT_EQ(bytesFrom(bytes, data.size()), "");
  // Reading backward gives the bytes that end at the offset, here the whole first block.
  const std::span<const uint8_t> before = bytes.before(viewer::FileBytes::kBlockBytes);
  EXPECT_EQ(std::string(before.end() - 2, before.end()), "se");
  EXPECT_EQ(before.size(), viewer::FileBytes::kBlockBytes);
  EXPECT_TRUE(bytes.before(0).empty());
}

TEST(FileBytes, FollowsAFileThatGrowsOrShrinks) {
  test::OpenFixture file("changes.txt", "first\n");
  viewer::FileBytes& bytes = file.bytes();
  EXPECT_EQ(bytesFrom(bytes, 0), "first\n");
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the next check.
  std::ofstream(file.path(), std::ios::app) << "second\n";
  EXPECT_EQ(bytesFrom(bytes, 0), "first\n") << "nothing changes before a look";
  EXPECT_EQ(bytes.refresh(), viewer::FileBytes::Change::Grown);
  EXPECT_EQ(bytesFrom(bytes, 0), "first\nsecond\n");
  EXPECT_EQ(bytes.refresh(), viewer::FileBytes::Change::None);

  std::filesystem::resize_file(file.path(), 3);
  EXPECT_EQ(bytes.refresh(), viewer::FileBytes::Change::Shrunk);
  EXPECT_EQ(bytes.size(), 3u);
  EXPECT_EQ(bytesFrom(bytes, 0), "fir");
}

TEST(FileBytes, AReadThatComesBackShortTakesTheShorterSize) {
  test::OpenFixture file("short.txt", std::string(100000, 'x'));
  viewer::FileBytes& bytes = file.bytes();
  std::filesystem::resize_file(file.path(), 70000);  // unseen until a read finds it
  // Offset 80000 is in the block that starts at 65536, of which only 4464 bytes are left, so
  // nothing remains there to return.
  EXPECT_EQ(bytesFrom(bytes, 80000), "");
  EXPECT_EQ(bytes.size(), 70000u) << "the block from 64 KiB came back short at the new end";
  uint8_t buffer[100];
  EXPECT_EQ(bytes.read(0, buffer, sizeof buffer), sizeof buffer);
  // size() already says 70000, but refresh compares with the 100000 it saw at opening; the second
  // call then finds no difference.
  EXPECT_EQ(bytes.refresh(), viewer::FileBytes::Change::Shrunk) << "against the size last looked at";
  EXPECT_EQ(bytes.refresh(), viewer::FileBytes::Change::None);
}

}  // namespace
