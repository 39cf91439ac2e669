#include "tests/e2e/gscroll/demo_window.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "tests/support/headless_run.h"

namespace demo_e2e {

namespace {

using test::ChildProcess;
using test::onPath;
using test::runToEnd;
using test::shellOutput;

// Every driver call is an input poll on the headless back end, and drawing makes many.
constexpr int kIdlePollsPerStep = 40;
constexpr int kPointerReach = 8;  // the largest hot spot offset of the cursor shapes
constexpr int kCursorSide = 16;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The headless script's name of a key given by its X name: "shift+Down" is
// "Shift+Down", "alt+x" is "Alt+X".
std::string headlessKey(const std::string& xName) {
  std::string out;
  size_t start = 0;
  for (size_t plus; (plus = xName.find('+', start)) != std::string::npos; start = plus + 1) {
    std::string modifier = xName.substr(start, plus - start);
    modifier[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(modifier[0])));
    out += modifier + "+";
  }
  std::string key = xName.substr(start);
  if (key.size() == 1 && start > 0) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return out + key;
}

}  // namespace

PictureRun runPaced(const std::string& program, const std::string& script, const Env& extra) {
  std::string paced;
  size_t start = 0;
  for (size_t end; (end = script.find('\n', start)) != std::string::npos; start = end + 1)
    paced += script.substr(start, end - start) + "\nidle " + std::to_string(kIdlePollsPerStep) + "\n";
  test::HeadlessOptions options;
  for (const auto& [name, value] : extra) {
    if (value) options.env.emplace_back(name, *value);
  }
  const test::HeadlessRun run = test::runHeadless(program, paced, options);
  return {run.exitCode(), run.output, readPng(run.dump, kWidth, kHeight)};
}

RunResult runWithoutDisplay(const std::string& program) {
  return runToEnd({program}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"VPC_DISPLAY", std::nullopt}});
}

uint32_t rgb(int colour) { return pc::kGraphicsPalette[colour & 15]; }

uint32_t pixelOf(const Picture& picture, int x, int y) { return picture[y * kWidth + x]; }

std::string colourBounds(const Picture& picture, int left, int top, int right, int bottom, int c) {
  int l = kWidth, t = kHeight, r = -1, b = -1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (pixelOf(picture, x, y) == rgb(c)) {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
      }
  if (r < 0) return "none";
  return std::to_string(l) + "," + std::to_string(t) + " " + std::to_string(r) + "," + std::to_string(b);
}

std::string firstDifference(const Picture& shown, const Picture& expected) {
  if (shown.size() != expected.size())
    return "sizes " + std::to_string(shown.size()) + " and " + std::to_string(expected.size());
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != expected[i]) {
      char text[80];
      std::snprintf(text, sizeof text, "(%zu, %zu): %06X, expected %06X", i % kWidth, i / kWidth, shown[i], expected[i]);
      return text;
    }
  return "none";
}

void DemoWindowTest::SetUp() {
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  display_ = std::make_unique<VirtualDisplay>();
  ASSERT_TRUE(display_->open()) << "Xvfb did not start";
}

void DemoWindowTest::start(const std::string& program, const Env& extra) {
  programPath_ = program;
  extra_ = extra;
  script_.clear();
  program_ = std::make_unique<ChildProcess>(std::vector<std::string>{program}, displayEnv(extra));
  for (int tries = 0; tries < 500 && window_ == 0; ++tries) {
    const std::string found = shellOutput("DISPLAY=" + display_->name() + " xdotool search --onlyvisible --pid " +
                                    std::to_string(program_->pid()) + " 2>/dev/null");
    if (!found.empty()) window_ = std::stoul(found);
    if (window_ == 0) pause(10);
  }
  ASSERT_NE(window_, 0u) << "no window; output: " << program_->output();
  int width = 0, height = 0;
  display_->size(window_, width, height);
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
}

RunResult DemoWindowTest::runOnDisplay(const std::string& program, const Env& extra) {
  return runToEnd({program}, displayEnv(extra));
}

void DemoWindowTest::moveTo(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  step("mousemove --window " + std::to_string(window_) + " " + std::to_string(x) + " " + std::to_string(y),
       "move " + std::to_string(x) + " " + std::to_string(y));
}

void DemoWindowTest::press() { step("mousedown 1", "press left"); }

void DemoWindowTest::release() { step("mouseup 1", "release left"); }

void DemoWindowTest::click(int x, int y) {
  moveTo(x, y);
  press();
  release();
}

void DemoWindowTest::key(const std::string& name) {
  xdotool("windowfocus --sync " + std::to_string(window_));
  step("key " + name, "key " + headlessKey(name));
}

void DemoWindowTest::step(const std::string& xdotoolArgs, const std::string& scriptLine) {
  xdotool(xdotoolArgs);
  script_ += scriptLine + "\n";
  const PictureRun expected = runPaced(programPath_, script_, extra_);
  if (expected.status != 3) return;  // the program ends here
  Picture shown;
  EXPECT_TRUE(waitForPicture(expected.picture, shown))
      << "after " << scriptLine << ": " << firstDifference(shown, withoutPointer(expected.picture));
}

bool DemoWindowTest::waitForPicture(const Picture& expected, Picture& shown) {
  const Picture wanted = withoutPointer(expected);
  for (int tries = 0; tries < 300; ++tries) {
    shown = withoutPointer(display_->grab(window_, kWidth, kHeight));
    if (shown == wanted) return true;
    pause(10);
  }
  return false;
}

int DemoWindowTest::waitForExit(int timeoutMs) { return program_->wait(timeoutMs); }

std::string DemoWindowTest::output() { return program_->output(); }

// The desktop-bus and GL libraries that SDL loads keep a few blocks to the end, which
// a sanitizer build would report as the program's leaks; headless runs still check ours.
Env DemoWindowTest::displayEnv(const Env& extra) const {
  Env env = {{"DISPLAY", display_->name()}, {"VPC_DISPLAY", std::nullopt}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  for (const auto& [name, value] : extra) env[name] = value;
  return env;
}

void DemoWindowTest::xdotool(const std::string& args) const {
  shellOutput("DISPLAY=" + display_->name() + " xdotool " + args + " 2>/dev/null");
}

Picture DemoWindowTest::withoutPointer(Picture picture) const {
  if (picture.size() != static_cast<size_t>(kWidth * kHeight)) return picture;
  for (int y = pointerY_ - kPointerReach; y < pointerY_ + kCursorSide; ++y)
    for (int x = pointerX_ - kPointerReach; x < pointerX_ + kCursorSide; ++x)
      if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) picture[y * kWidth + x] = 0;
  return picture;
}

}  // namespace demo_e2e
