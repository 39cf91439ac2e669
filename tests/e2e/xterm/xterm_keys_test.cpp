#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/gcursors/virtual_display.h"
#include "tests/support/child_process.h"

// A stock xterm sends Alt with the eighth bit set ("x" becomes "ø"). While a program
// runs it asks for Esc-prefixed meta, so Alt-X ends a toolkit program; at the end the
// terminal's own setting is back.
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::onPath;
using test::shellOutput;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RealXterm : public testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("xterm") || !onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs xterm, Xvfb and xdotool";
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->open()) << "Xvfb did not start";
    dir_ = fs::temp_directory_path() / ("xterm_keys_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string xdotool(const std::string& args) const {
    return shellOutput("DISPLAY=" + display_->name() + " xdotool " + args + " 2>/dev/null");
  }

  // Runs command in an xterm and gives it the keyboard focus; the window, or 0.
  unsigned long startXterm(const std::string& command) {
    xterm_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/bin/sh", "-c", "exec xterm -geometry 80x25 -e /bin/sh -c \"$0\"", command},
        std::map<std::string, std::optional<std::string>>{
            {"DISPLAY", display_->name()}, {"VPC_DISPLAY", std::nullopt}, {"XENVIRONMENT", std::nullopt}});
    for (int tries = 0; tries < 500; ++tries) {
      const std::string found = xdotool("search --onlyvisible --pid " + std::to_string(xterm_->pid()));
      if (!found.empty()) {
        const unsigned long window = std::stoul(found);
        xdotool("windowfocus --sync " + std::to_string(window));
        return window;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }

  // Presses keys every 200 ms until path holds something (at most 10 s).
  bool pressUntilWritten(const std::string& keys, const fs::path& path) {
    for (int tries = 0; tries < 50; ++tries) {
      xdotool("key " + keys);
      for (int wait = 0; wait < 20; ++wait) {
        if (!contents(path).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    return false;
  }

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<ChildProcess> xterm_;
  fs::path dir_;
};

TEST_F(RealXterm, AltXEndsAToolkitProgramAndTheMetaSettingIsPutBack) {
  const fs::path status = dir_ / "status";
  const fs::path typed = dir_ / "typed";
  const std::string command =
      std::string(WINDOWS_PATH) + "; echo $? > " + status.string() + "; exec cat > " + typed.string();
  ASSERT_NE(startXterm(command), 0u) << "no xterm window";
  ASSERT_TRUE(pressUntilWritten("alt+x", status)) << "Alt-X never ended the program";
  EXPECT_EQ(contents(status), "0\n");

  // A line to close whatever was typed while the program ended, then Alt-X on a line of its own.
  ASSERT_TRUE(pressUntilWritten("Return", typed)) << "the shell's cat got nothing";
  const size_t before = contents(typed).size();
  xdotool("key alt+x Return");
  for (int wait = 0; wait < 500 && contents(typed).size() == before; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string line = contents(typed).substr(before);
  ASSERT_FALSE(line.empty()) << "Alt-X after the program never arrived";
  EXPECT_EQ(line.find('\x1b'), std::string::npos) << "Alt still sends Esc after the program ended";
}

}  // namespace
