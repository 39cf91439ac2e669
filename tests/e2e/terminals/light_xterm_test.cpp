#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "tests/support/display/virtual_display.h"
#include "tests/support/process/child_process.h"

// winlines' first screen, ended by SIGTERM, in a stock xterm with black text on white:
// its lines of text stand on black over rows 0-21, and columns 60-79 of those rows are
// black blanks. The picture left on the normal screen must keep them black.
namespace {

using test::ChildProcess;
using test::onPath;
using test::shellOutput;

constexpr int kColumns = 80;
constexpr int kRows = 26;
constexpr int kPictureRows = 22;
constexpr int kBorder = 2;  // xterm's internal border
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Pictures and files of another program are looked at every 20 ms, for up to 10 s.
bool waitUntil(const std::function<bool()>& done) { return test::waitUntil(done, 10000, 20); }

class LightXterm : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb") || !onPath("xdotool") || access("/usr/bin/xterm", X_OK) != 0)
      GTEST_SKIP() << "needs Xvfb, xdotool and /usr/bin/xterm";
    ASSERT_TRUE(display_.open()) << "Xvfb did not start";
  }

  // The colour at the centre of a cell of the xterm window.
  uint32_t cellColour(int column, int row) const {
    const Picture picture = display_.grab(window_, width_, height_);
    if (picture.empty()) return kWhite;
    const int cellWidth = (width_ - 2 * kBorder) / kColumns;
    const int cellHeight = (height_ - 2 * kBorder) / kRows;
    const int x = kBorder + column * cellWidth + cellWidth / 2;
    const int y = kBorder + row * cellHeight + cellHeight / 2;
    return picture[static_cast<size_t>(y) * width_ + x];
  }

  VirtualDisplay display_;
  unsigned long window_ = 0;
  int width_ = 0;
  int height_ = 0;
};

TEST_F(LightXterm, TheLastPictureIsACleanRectangleOnAWhiteTerminal) {
  const std::string pidFile = ::testing::TempDir() + "light-xterm-" + std::to_string(getpid());
  ChildProcess xterm({"/usr/bin/xterm", "-hold", "-bg", "white", "-fg", "black", "-geometry", "80x26+0+0", "-e",
                      "/bin/sh", "-c", "echo $$ > \"$0\"; exec \"$1\"", pidFile, WINLINES_PATH},
                     {{"DISPLAY", display_.name()}, {"LANG", "C.UTF-8"}, {"LC_ALL", std::nullopt}});
  ASSERT_TRUE(waitUntil([&] {
    // The display is our own: the one xterm on it is ours.
    const std::string found =
        shellOutput("DISPLAY=" + display_.name() + " xdotool search --onlyvisible --class xterm 2>/dev/null");
    window_ = found.empty() ? 0 : std::stoul(found);
    return window_ != 0;
  })) << "no xterm window";
  display_.size(window_, width_, height_);
  pid_t program = 0;
  ASSERT_TRUE(waitUntil([&] { return (std::ifstream(pidFile) >> program) && program > 0; }));
  std::remove(pidFile.c_str());
  // The program's screen: black where the terminal's own background is white.
  ASSERT_TRUE(waitUntil([&] { return cellColour(70, 24) == kBlack; })) << "winlines never drew";

  kill(program, SIGTERM);
  // Back on the normal screen, below the picture the terminal's white shows again.
  ASSERT_TRUE(waitUntil([&] { return cellColour(70, 24) == kWhite; })) << "the picture never came";
  for (int row = 0; row < kPictureRows; ++row)
    for (int column = 60; column < kColumns; ++column)
      ASSERT_EQ(cellColour(column, row), kBlack) << "cell (" << column << ", " << row << ")";
}

}  // namespace
