/*
 * Checks the file lookup and file time calls against real files, links and directories. The
 * fixture makes a scratch directory, the tests fill it through make and path, and TearDown empties
 * it again. Lookups succeed for regular files, also through a link, and report size and read-only
 * state; other paths must fail.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "tests/support/process/fixture_file.h"

namespace {

// Files in a directory of this test's own, removed afterwards.
class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files.
    dir_ = ::testing::TempDir() + "dos_files_" + std::to_string(getpid());
    mkdir(dir_.c_str(), 0700);
  }
  void TearDown() override {
    // rmdir removes only empty directories, so the files and links go first. Names a test did not
    // create just fail to be removed.
    for (const char* name : {"plain", "link", "dirlink", "readonly"}) std::remove(path(name).c_str());
    rmdir(path("sub").c_str());
    rmdir(dir_.c_str());
  }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  std::string make(const char* name, const std::string& bytes) const {
    test::writeFile(path(name), bytes);
    return path(name);
  }

  std::string dir_;
};

TEST_F(DosFiles, FindsRegularFilesWithTheirSize) {
  const std::string plain = make("plain", "twelve bytes");
  symlink(plain.c_str(), path("link").c_str());
  // The link must report the 12 bytes of its target, not its own length.
  for (const std::string& found : {plain, path("link")}) {
    pc::FindData data;
    ASSERT_TRUE(pc::findNormalFile(found.c_str(), data)) << found;
    EXPECT_EQ(data.size, 12);
    EXPECT_EQ(data.attribute, 0) << "the user may write it";
  }
}

TEST_F(DosFiles, DirectoriesDevicesAndMissingPathsAreNotFound) {
  mkdir(path("sub").c_str(), 0700);
  symlink(path("sub").c_str(), path("dirlink").c_str());
  const std::string notFound[] = {path("sub"), path("dirlink"), path("missing"), "/dev/null", "", dir_ + "/plain/"};
  // Made before the loop, so that "/plain/" fails for its trailing slash and not because the file
  // is missing.
  make("plain", "x");
  for (const std::string& p : notFound) {
    pc::FindData data;
    EXPECT_FALSE(pc::findNormalFile(p.c_str(), data)) << "'" << p << "'";
  }
  pc::FindData data;
  EXPECT_FALSE(pc::findNormalFile(nullptr, data));
}

TEST_F(DosFiles, AFileTheUserMayNotWriteIsReadOnly) {
  // Root passes the permission check even with mode 0444, so the attribute could not be tested.
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  const std::string readOnly = make("readonly", "r");
  chmod(readOnly.c_str(), 0444);
  pc::FindData data;
  ASSERT_TRUE(pc::findNormalFile(readOnly.c_str(), data));
  EXPECT_EQ(data.attribute, pc::kReadOnlyAttribute);
}

TEST_F(DosFiles, TheFileTimeIsTheLastWriteInLocalTime) {
  const std::string plain = make("plain", "dated");
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so month 1 is February and comes back as 2.
  when.tm_year = 2001 - 1900;
  when.tm_mon = 1;
  when.tm_mday = 3;
  when.tm_hour = 4;
  when.tm_min = 5;
  when.tm_sec = 6;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  when.tm_isdst = -1;
  const utimbuf times{std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(utime(plain.c_str(), &times), 0);

  std::FILE* file = std::fopen(plain.c_str(), "r");
  ASSERT_NE(file, nullptr);
  pc::FileTime time;
  ASSERT_TRUE(pc::fileTime(file, time));
  std::fclose(file);
  EXPECT_EQ(time.year, 2001);
  EXPECT_EQ(time.month, 2);
  EXPECT_EQ(time.day, 3);
  EXPECT_EQ(time.hour, 4);
  EXPECT_EQ(time.minute, 5);
  EXPECT_EQ(time.second, 6);

  EXPECT_FALSE(pc::fileTime(nullptr, time));
  // A failed call also clears the earlier result: the year was 2001 before it.
  EXPECT_EQ(time.year, 0);
}

}  // namespace
