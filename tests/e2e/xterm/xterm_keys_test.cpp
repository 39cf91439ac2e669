#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/xterm/real_xterm.h"

// A stock xterm sends Alt with the eighth bit set ("x" becomes "ø"). While a program
// runs it asks for Esc-prefixed meta, so Alt-X ends a toolkit program; at the end the
// terminal's own setting is back.
namespace {

namespace fs = std::filesystem;

using test::fileText;

class RealXtermKeys : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = test::RealXterm::missingTools(); !missing.empty()) GTEST_SKIP() << missing;
    dir_ = fs::temp_directory_path() / ("xterm_keys_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  bool written(const fs::path& path) const { return !fileText(path).empty(); }

  test::RealXterm xterm_;
  fs::path dir_;
};

TEST_F(RealXtermKeys, AltXEndsAToolkitProgramAndTheMetaSettingIsPutBack) {
  const fs::path status = dir_ / "status";
  const fs::path typed = dir_ / "typed";
  const std::string command =
      std::string(WINDOWS_PATH) + "; echo $? > " + status.string() + "; exec cat > " + typed.string();
  ASSERT_TRUE(xterm_.start(command, {"-geometry", "80x25"})) << xterm_.error();
  ASSERT_TRUE(xterm_.pressUntil("alt+x", [&] { return written(status); })) << "Alt-X never ended the program";
  EXPECT_EQ(fileText(status), "0\n");

  // A line to close whatever was typed while the program ended, then Alt-X on a line of its own.
  ASSERT_TRUE(xterm_.pressUntil("Return", [&] { return written(typed); })) << "the shell's cat got nothing";
  const size_t before = fileText(typed).size();
  xterm_.xdotool("key alt+x Return");
  for (int wait = 0; wait < 500 && fileText(typed).size() == before; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string line = fileText(typed).substr(before);
  ASSERT_FALSE(line.empty()) << "Alt-X after the program never arrived";
  EXPECT_EQ(line.find('\x1b'), std::string::npos) << "Alt still sends Esc after the program ended";
}

}  // namespace
