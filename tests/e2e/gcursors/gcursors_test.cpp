/*
 * Checks which cursor shape the program shows in each quarter of its 640 by 480 screen and that
 * only a left press ends it. A headless run supplies the picture without a cursor, and
 * withCursor() lays a shape over a copy of it to give the picture expected at each pointer
 * position. The window tests run on a virtual X display driven by xdotool, and the terminal tests
 * go through the shared demo fixture. Both compare whole pictures and poll until they match,
 * because the screen follows an event with a delay.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "tests/support/display/demo_window.h"
#include "tests/support/display/virtual_display.h"
#include "tests/support/process/child_process.h"
#include "tests/support/process/headless_run.h"
#include "toolkit/graphics/cursor_shapes.h"

namespace {

using test::ChildProcess;
using test::firstDifference;
using test::onPath;
using test::RunResult;
using test::runToEnd;
using test::shellOutput;
using Env = test::ChildEnv;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const std::string kProgram = GCURSORS_PATH;

// The final screen of a headless run that ends at once with a left click.
Picture headlessPicture() {
  // The left click ends the program, so the dump is taken with no more input to come.
  const test::HeadlessRun run = test::runHeadless(kProgram, "move 100 100\nclick left\n");
  EXPECT_EQ(run.exitCode(), 0) << run.describe();
  return readPng(run.dump, kWidth, kHeight);
}

// The picture with a cursor shape over it, its hot spot at (x, y).
Picture withCursor(Picture picture, const CursorShape& shape, int x, int y) {
  // The masks are combined by the platform's own cursor code, so the expected picture follows the
  // same rules as a drawn one. The picture comes in by value, which leaves the caller's reference
  // unchanged for the next stop.
  pc::GraphicsCursor cursor;
  cursor.shown = true;
  cursor.x = x;
  cursor.y = y;
  cursor.hotX = shape.hotX;
  cursor.hotY = shape.hotY;
  std::copy(shape.screenMask, shape.screenMask + 16, cursor.screenMask.begin());
  std::copy(shape.cursorMask, shape.cursorMask + 16, cursor.cursorMask.begin());
  const pc::PixelRect area = cursor.area();
  // The area's right and bottom edges belong to it, hence <= in both loops.
  for (int py = area.top; py <= area.bottom; ++py)
    for (int px = area.left; px <= area.right; ++px) {
      uint32_t& rgb = picture[py * kWidth + px];
      // Masks work on colour numbers and the picture holds RGB values, so the number is looked up
      // in the palette. The search stops at 15, which therefore also stands for a value not found.
      int colour = 0;
      while (colour < 15 && pc::kGraphicsPalette[colour] != rgb) ++colour;
      rgb = pc::kGraphicsPalette[cursor.composite(px, py, static_cast<uint8_t>(colour))];
    }
  return picture;
}

TEST(Gcursors, WithoutADisplayItNeedsAGraphicsAdapter) {
  // All three variables are removed, so that a display in the tester's own environment cannot give
  // the program a screen.
  const RunResult run = runToEnd(
      {kProgram}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"VPC_DISPLAY", std::nullopt}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "A graphics adapter is required for this program.\n");
}

TEST(Gcursors, WithoutAMouseDriverItLeavesGraphicsAndSaysSo) {
  const test::HeadlessRun run = test::runHeadless(kProgram, "", {.env = {{"VPC_MOUSE", "off"}}});
  EXPECT_EQ(run.exitCode(), 1);
  EXPECT_EQ(run.output, "Mouse not detected.\n");
}

TEST(Gcursors, OnlyALeftPressEndsIt) {
  struct Case {
    const char* script;
    int status;  // 3: still waiting when the script ran out
  };
  // The idle steps leave the program time to react: after the right button it must still be
  // waiting, which gives 3. In the last case it ends on the press, so the rest of the script does
  // not matter.
  const Case cases[] = {
      {"move 500 400\npress right\nrelease right\nidle 5\n", 3},
      {"press left\n", 0},
      {"press right\npress left\n", 0},
      {"move 600 50\nclick left\nidle 5\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(test::runHeadless(kProgram, c.script).exitCode(), c.status) << c.script;
}

class GcursorsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->open()) << "Xvfb did not start";
  }

  // The desktop-bus and GL libraries that SDL loads keep a few blocks to the end, which
  // a sanitizer build would report as the program's leaks; headless runs still check ours.
  Env windowEnv() const {
    // VPC_DISPLAY is removed so that a value from the tester's environment does not reach the
    // program, which is to open its window on the virtual display.
    return {{"DISPLAY", display_->name()}, {"VPC_DISPLAY", std::nullopt}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  }

  std::string xdotool(const std::string& args) const {
    // Error text is discarded, so a search that finds nothing gives an empty string.
    return shellOutput("DISPLAY=" + display_->name() + " xdotool " + args + " 2>/dev/null");
  }

  // The program's visible window, waiting for it to appear.
  unsigned long findWindow(pid_t pid) const {
    // Up to 500 tries with pauses of 10 ms, at least 5 seconds in all. If several windows are
    // listed, stoul reads the first number; 0 is never a window in X and so means none.
    for (int tries = 0; tries < 500; ++tries) {
      const std::string found = xdotool("search --onlyvisible --pid " + std::to_string(pid));
      if (!found.empty()) return std::stoul(found);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }

  // Grabs until the window shows `expected` (it presents a moment after each event).
  bool waitForPicture(unsigned long window, const Picture& expected, Picture& last) const {
    for (int tries = 0; tries < 300; ++tries) {
      // The last grab stays with the caller, who needs it to describe the difference after a
      // time-out.
      last = display_->grab(window, kWidth, kHeight);
      if (last == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::unique_ptr<VirtualDisplay> display_;
};

TEST_F(GcursorsWindow, TheWindowShowsTheHeadlessPictureWithTheShapeOfEachQuadrant) {
  const Picture reference = headlessPicture();
  // withCursor() indexes the picture without a check, so a reference of the wrong size must stop
  // the test here.
  ASSERT_EQ(reference.size(), size_t{kWidth * kHeight});
  ChildProcess program({kProgram}, windowEnv());
  const unsigned long window = findWindow(program.pid());
  ASSERT_NE(window, 0u) << "no window; output: " << program.output();
  int width = 0, height = 0;
  display_->size(window, width, height);
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);

  struct Stop {
    int x, y;
    const CursorShape& shape;
  };
  // The last two stops lie at the borders between quarters: column 319 is the last on the left and
  // 320 the first on the right, while row 239 is the last of the upper half.
  const Stop stops[] = {
      {100, 100, ArrowCursor},  {500, 100, HandCursor}, {100, 400, LeftRightCursor},
      {500, 400, UpDownCursor}, {319, 50, ArrowCursor}, {320, 239, HandCursor},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(std::to_string(stop.x) + "," + std::to_string(stop.y));
    xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(stop.x) + " " +
            std::to_string(stop.y));
    Picture shown;
    const Picture expected = withCursor(reference, stop.shape, stop.x, stop.y);
    EXPECT_TRUE(waitForPicture(window, expected, shown)) << firstDifference(shown, expected);
  }

  // After a right click the program still follows the pointer: it did not end.
  xdotool("click 3");
  // The last stop was (320, 239), so the expected picture is a new one and a frame from before the
  // right click cannot pass for it.
  xdotool("mousemove --window " + std::to_string(window) + " 500 100");
  Picture shown;
  const Picture moved = withCursor(reference, HandCursor, 500, 100);
  EXPECT_TRUE(waitForPicture(window, moved, shown)) << "after a right click: " << firstDifference(shown, moved);
  EXPECT_TRUE(program.running()) << "a right click ended the program";
  xdotool("click 1");
  // The left click must end the program within 5 seconds, with status 0.
  EXPECT_EQ(program.wait(5000), 0);
  EXPECT_EQ(program.output(), "");
}

// The shape gcursors shows in the quadrant of (x, y).
const CursorShape& quadrantShape(int x, int y) {
  // The halves meet at x = 320 and y = 240, so (320, 239) falls in the upper right and gives the
  // hand.
  if (y < kHeight / 2) return x < kWidth / 2 ? ArrowCursor : HandCursor;
  return x < kWidth / 2 ? LeftRightCursor : UpDownCursor;
}

class GcursorsTerminal : public demo_e2e::DemoWindowTest, public ::testing::WithParamInterface<demo_e2e::Screen> {};

// Where the program sees the pointer (a cell's centre, where the terminal reports cells)
// it draws the shape of that quadrant.
TEST_P(GcursorsTerminal, ShowsEachQuadrantsShapeAndOnlyALeftPressEndsIt) {
  const Picture reference = headlessPicture();
  ASSERT_EQ(reference.size(), size_t{kWidth * kHeight});
  ASSERT_NO_FATAL_FAILURE(start(kProgram, {}, GetParam()));
  // start() may skip the test, but that returns only from start().
  if (IsSkipped()) return;
  const struct { int x, y; } stops[] = {{100, 100}, {500, 100}, {100, 400}, {500, 400}, {320, 239}};
  for (const auto& stop : stops) {
    SCOPED_TRACE(std::to_string(stop.x) + "," + std::to_string(stop.y));
    moveTo(stop.x, stop.y);
    Picture shown;
    // The shape is chosen from the reported position and not from the stop: near a border such as
    // x = 320, the centre of a cell may lie in another quarter than the point asked for.
    const Picture expected = withCursor(reference, quadrantShape(pointerX(), pointerY()), pointerX(), pointerY());
    EXPECT_TRUE(waitForPicture(expected, shown, true)) << firstDifference(shown, expected);
  }
  key("shift+Left");
  // -1 after 300 ms means that the program is still running, the result wanted for the key and for
  // the right button.
  EXPECT_EQ(waitForExit(300), -1) << "a key ended the program";
  press(3);
  release(3);
  EXPECT_EQ(waitForExit(300), -1) << "a right click ended the program";
  // With no argument the left button is pressed, and the press alone must be enough, as no release
  // follows.
  press();
  EXPECT_EQ(waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, GcursorsTerminal,
                         ::testing::Values(demo_e2e::Screen::Xterm, demo_e2e::Screen::Konsole, demo_e2e::Screen::Mlterm,
                                           demo_e2e::Screen::Kitty),
                         ::testing::PrintToStringParamName());

TEST_F(GcursorsWindow, WithoutAMouseDriverTheWindowClosesWithTheMessage) {
  Env env = windowEnv();
  // Changes only this test's copy of the environment; the display stays set, so the message is
  // checked for a run with a window.
  env["VPC_MOUSE"] = "off";
  const RunResult run = runToEnd({kProgram}, env);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Mouse not detected.\n");
}

}  // namespace
