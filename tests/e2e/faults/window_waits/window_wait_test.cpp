#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <vector>

#include "platform/window/window_backend.h"
#include "tests/e2e/faults/window_waits/x_requests.h"
#include "tests/support/display/virtual_display.h"
#include "tests/support/process/child_process.h"

// A window's input waits send the window nothing: SDL's own wait has a second
// connection send it a wake-up, which a busy X server may carry out after the program's
// end destroyed the window, and the refusal then ended the program.
namespace {

class WindowWaits : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::onPath("Xvfb") || !test::onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(display_.open()) << "Xvfb did not start";
    setenv("DISPLAY", display_.name().c_str(), 1);
    backend_.start();
    ASSERT_TRUE(backend_.showsGraphics()) << "no window on " << display_.name();
    screen_.framebuffer = &framebuffer_;
    screen_.damage = pc::Framebuffer::bounds();
    backend_.presentGraphics(screen_);
  }
  void TearDown() override { backend_.finish({}); }

  VirtualDisplay display_;
  pc::WindowBackend backend_{true};
  pc::Framebuffer framebuffer_;
  pc::GraphicsScreen screen_;
};

// The pointer leaves the window, and once nothing more comes, it comes back onto the
// middle of the window (centred on the screen) while the program waits.
TEST_F(WindowWaits, AWaitThatInputEndsSendsTheWindowNothing) {
  test::shellOutput("DISPLAY=" + display_.name() + " xdotool mousemove 0 0");
  std::vector<pc::InputEvent> events;
  do {
    events.clear();
    backend_.readInput(200, events);
  } while (!events.empty());
  x_requests::clearWindowsSentTo();
  test::ChildProcess pointer({"/bin/sh", "-c", "sleep 0.5; exec xdotool mousemove 512 384"},
                             {{"DISPLAY", display_.name()}});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (events.empty() && std::chrono::steady_clock::now() < deadline) backend_.readInput(1000, events);
  ASSERT_FALSE(events.empty()) << "the pointer's motion never came";
  EXPECT_EQ(events.back().pointer.column, pc::Framebuffer::kWidth / 2);
  EXPECT_EQ(events.back().pointer.row, pc::Framebuffer::kHeight / 2);
  EXPECT_EQ(x_requests::windowsSentTo(), std::vector<unsigned long>{});
}

}  // namespace
