#include "tests/support/display/demo_window.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "tests/support/picture/picture_screen.h"
#include "tests/support/process/headless_run.h"

namespace demo_e2e {

namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::onPath;
using test::runToEnd;
using test::shellOutput;

// Every driver call is an input poll on the headless back end, and drawing makes many.
constexpr int kIdlePollsPerStep = 40;
constexpr int kPointerReach = 8;  // the largest hot spot offset of the cursor shapes
constexpr int kCursorSide = 16;
constexpr int kTerminalSettleMs = 150;
constexpr int kWindowTries = 500;     // 10 ms apart
constexpr int kTerminalTries = 1500;  // konsole may take seconds to come up
constexpr int kPictureTries = 500;
constexpr int kLargestOffset = 64;  // of the picture in its terminal's window
const char* const kTerminalScreen = "1600x1200x24";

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
  return runToEnd({program},
                  {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"VPC_DISPLAY", std::nullopt}});
}

uint32_t rgb(int colour) { return pc::kGraphicsPalette[colour & 15]; }

uint32_t pixelOf(const Picture& picture, int x, int y) { return picture[y * kWidth + x]; }

int countColour(const Picture& picture, int left, int top, int right, int bottom, int c) {
  return test::countColour(picture, left, top, right, bottom, rgb(c));
}

std::string colourBounds(const Picture& picture, int left, int top, int right, int bottom, int c) {
  return test::colourBounds(picture, left, top, right, bottom, rgb(c));
}

Picture withoutPointer(Picture picture, int pointerX, int pointerY) {
  if (picture.size() != static_cast<size_t>(kWidth * kHeight)) return picture;
  for (int y = pointerY - kPointerReach; y < pointerY + kCursorSide; ++y)
    for (int x = pointerX - kPointerReach; x < pointerX + kCursorSide; ++x)
      if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) picture[y * kWidth + x] = 0;
  return picture;
}

namespace {

// Whether the window's pixels (stride wide) show expected with its top left at (x, y),
// but for the square of a mouse cursor (which a dump leaves out): a few pixels first,
// which tell most wrong offsets at once.
bool showsAt(const Picture& window, int stride, const Picture& expected, int x, int y) {
  const auto differs = [&](size_t i) { return window[(y + i / kWidth) * stride + x + i % kWidth] != expected[i]; };
  int samplesOff = 0;
  for (size_t i = kWidth * kHeight / 2 + 7; i < expected.size(); i += 997)
    if (differs(i) && ++samplesOff > 1) return false;
  int off = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    if (differs(i) && ++off > kCursorSide * kCursorSide) return false;
  return true;
}

}  // namespace

void DemoWindowTest::SetUp() {
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  display_ = std::make_unique<VirtualDisplay>();
  ASSERT_TRUE(display_->open()) << "Xvfb did not start";
}

void DemoWindowTest::start(const std::string& program, const Env& extra, Screen screen) {
  programPath_ = program;
  extra_ = extra;
  // The pointer resting where the program first hears of it is, headless, a move there.
  script_ = pointerResting_ ? "move " + std::to_string(pointerX_) + " " + std::to_string(pointerY_) + "\n" : "";
  screen_ = screen;
  if (screen != Screen::Window) {
    // Terminals of 120 x 40 cells are larger than the window's desktop.
    display_ = std::make_unique<VirtualDisplay>(kTerminalScreen);
    ASSERT_TRUE(display_->open()) << "Xvfb did not start";
    return startInTerminal(program, extra);
  }
  program_ = std::make_unique<ChildProcess>(std::vector<std::string>{program}, displayEnv(extra), streams_);
  window_ = findWindow("--pid " + std::to_string(program_->pid()), kWindowTries);
  ASSERT_NE(window_, 0u) << "no window; output: " << program_->output();
  int width = 0, height = 0;
  display_->size(window_, width, height);
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
}

unsigned long DemoWindowTest::findWindow(const std::string& search, int tries) const {
  for (int i = 0; i < tries; ++i) {
    const std::string found =
        shellOutput("DISPLAY=" + display_->name() + " xdotool search --onlyvisible " + search + " 2>/dev/null");
    if (!found.empty()) return std::stoul(found);
    pause(10);
  }
  return 0;
}

void DemoWindowTest::startInTerminal(const std::string& program, const Env& extra) {
  static int started = 0;
  workDirectory_ =
      (fs::temp_directory_path() / ("graphics-demo-" + std::to_string(getpid()) + "-" + std::to_string(++started)))
          .string();
  fs::remove_all(workDirectory_);
  fs::create_directories(workDirectory_);
  fs::permissions(workDirectory_, fs::perms::owner_all);
  statusFile_ = workDirectory_ + "/status";
  const std::string probeFile = workDirectory_ + "/probe";
  // The program starts once the terminal has answered the probe (a terminal still
  // starting may answer its questions later than the program waits) and the test says
  // go. No key is typed first: mlterm stops reporting the pointer after a button release
  // when a key came before its mouse reports were asked for.
  TerminalLaunch launch = terminalLaunch(
      screen_,
      {"sh", "-c", "\"$2\" \"$3\" && \"$0\"; echo $? > \"$1\"", program, statusFile_, PICTURE_PROBE_PATH, probeFile},
      workDirectory_);
  if (!onPath(launch.binary.c_str())) GTEST_SKIP() << "needs " << launch.binary;
  launch.argv[0] = shellOutput("command -v " + launch.argv[0]);
  launch.argv[0].erase(launch.argv[0].find_last_not_of('\n') + 1);
  Env env = displayEnv(extra);
  for (const auto& [name, value] : launch.env) env[name] = value;
  env["VPC_DISPLAY"] = "terminal";
  program_ = std::make_unique<ChildProcess>(launch.argv, env, test::ChildStreams{.collectErrors = true});
  pixelReportShift_ = launch.pixelReportShift;
  window_ = findWindow("--class " + launch.windowClass, kTerminalTries);
  if (window_ == 0) GTEST_SKIP() << launch.binary << " did not start on the virtual display: " << program_->output();
  xdotool("windowfocus --sync " + std::to_string(window_));
  ASSERT_TRUE(readProbe(probeFile)) << launch.binary << " answered nothing about pictures";
  // xterm's picture is at its window's top left: the pointer rests there before the
  // program can hear of it.
  if (pointerResting_)
    xdotool("mousemove --window " + std::to_string(window_) + " " + std::to_string(pointerX_) + " " +
            std::to_string(pointerY_));
  std::ofstream(probeFile + ".go").put('\n');
  const PictureRun first = runPaced(program, script_, extra);
  ASSERT_FALSE(first.picture.empty());
  ASSERT_TRUE(locatePicture(first.picture)) << "no first picture in " << launch.binary;
}

bool DemoWindowTest::readProbe(const std::string& path) {
  for (int tries = 0; tries < kTerminalTries && !fs::exists(path); ++tries) pause(10);
  pause(kTerminalSettleMs);  // written whole by then
  int protocol = 0, pixelPointer = 0, columns = 0, rows = 0, pixelWidth = 0, pixelHeight = 0;
  if (!(std::ifstream(path) >> protocol >> pixelPointer >> columns >> rows >> pixelWidth >> pixelHeight)) return false;
  const bool cellsOnly = pixelPointer == 0 && columns > 0 && rows > 0;
  cellWidth_ = cellsOnly ? pixelWidth / columns : 0;
  cellHeight_ = cellsOnly ? pixelHeight / rows : 0;
  return true;
}

// Where the window shows expected, looked for in a corner as large as a terminal's
// frame, tool bar and margins may be.
bool DemoWindowTest::locatePicture(const Picture& expected) {
  int width = 0, height = 0;
  display_->size(window_, width, height);
  const int gridWidth = std::min(width, kLargestOffset + kWidth);
  const int gridHeight = std::min(height, kLargestOffset + kHeight);
  for (int tries = 0; tries < kPictureTries; ++tries) {
    Picture corner = display_->grab(window_, gridWidth, gridHeight);
    if (corner.empty()) return false;
    for (uint32_t& colour : corner) colour = test::nearestPaletteColour(colour);
    for (int y = 0; y + kHeight <= gridHeight; ++y)
      for (int x = 0; x + kWidth <= gridWidth; ++x)
        if (showsAt(corner, gridWidth, expected, x, y)) {
          originX_ = x;
          originY_ = y;
          return true;
        }
    pause(10);
  }
  return false;
}

Picture DemoWindowTest::grab() const {
  Picture picture = display_->grab(window_, kWidth, kHeight, originX_, originY_);
  if (screen_ != Screen::Window)
    for (uint32_t& colour : picture) colour = test::nearestPaletteColour(colour);
  return picture;
}

int DemoWindowTest::seen(int pixel, int cell, int limit) const {
  return cell > 0 ? std::min(pixel / cell * cell + cell / 2, limit - 1) : std::max(pixel + pixelReportShift_, 0);
}

RunResult DemoWindowTest::runOnDisplay(const std::string& program, const Env& extra) {
  return runToEnd({program}, displayEnv(extra));
}

std::string DemoWindowTest::asSeen(const std::string& script) const {
  std::istringstream lines(script);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string command, button;
    int x = 0, y = 0;
    words >> command;
    if (command == "move" && words >> x >> y) {
      line =
          "move " + std::to_string(seen(x, cellWidth_, kWidth)) + " " + std::to_string(seen(y, cellHeight_, kHeight));
    } else if (command == "click" && words >> button >> x >> y) {
      line = "click " + button + " " + std::to_string(seen(x, cellWidth_, kWidth)) + " " +
             std::to_string(seen(y, cellHeight_, kHeight));
    }
    out += line + "\n";
  }
  return out;
}

void DemoWindowTest::restPointerAt(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  pointerResting_ = true;
}

void DemoWindowTest::moveTo(int x, int y) {
  pointerX_ = seen(x, cellWidth_, kWidth);
  pointerY_ = seen(y, cellHeight_, kHeight);
  step("mousemove --window " + std::to_string(window_) + " " + std::to_string(originX_ + x) + " " +
           std::to_string(originY_ + y),
       "move " + std::to_string(pointerX_) + " " + std::to_string(pointerY_));
}

namespace {

const char* headlessButton(int xButton) { return xButton == 3 ? "right" : xButton == 2 ? "middle" : "left"; }

}  // namespace

void DemoWindowTest::press(int button) {
  step("mousedown " + std::to_string(button), std::string("press ") + headlessButton(button));
}

void DemoWindowTest::release(int button) {
  step("mouseup " + std::to_string(button), std::string("release ") + headlessButton(button));
}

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
      << "after " << scriptLine << ": "
      << firstDifference(shown, withoutPointer(expected.picture, pointerX_, pointerY_));
}

bool DemoWindowTest::waitForPicture(const Picture& expected, Picture& shown, bool withCursor) {
  const Picture wanted = withCursor ? expected : withoutPointer(expected, pointerX_, pointerY_);
  for (int tries = 0; tries < 300; ++tries) {
    shown = withCursor ? grab() : withoutPointer(grab(), pointerX_, pointerY_);
    if (shown == wanted) return true;
    pause(10);
  }
  return false;
}

// In a terminal, the status file the shell writes tells the program's end: the terminal
// itself may stay on for seconds after its shell has gone (mlterm on a busy machine).
int DemoWindowTest::waitForExit(int timeoutMs) {
  if (screen_ == Screen::Window) return program_->wait(timeoutMs);
  for (int waitedMs = 0;; waitedMs += 10) {
    int programStatus = -1;
    if (std::ifstream(statusFile_) >> programStatus) {
      fs::remove(statusFile_);
      return programStatus;
    }
    if (waitedMs >= timeoutMs) return -1;
    pause(10);
  }
}

std::string DemoWindowTest::output() { return screen_ == Screen::Window ? program_->output() : ""; }

std::string DemoWindowTest::errors() { return program_->errors(); }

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

}  // namespace demo_e2e
