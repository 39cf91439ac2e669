/*
 * Runs a graphics program either headless or on a virtual X display, and makes the two comparable
 * pixel by pixel. The fixture's start() opens the program in its own window or in an xterm; from
 * then on each input goes to the display through xdotool and is also added to a headless script.
 * After each input the whole script is replayed headless, and the display must come to show the
 * same picture. The input methods rely on the window, program path and script that start() sets,
 * and the last pointer position decides which square is left out of the comparison.
 */
#include "tests/e2e/gscroll/demo_window.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "tests/support/headless_run.h"
#include "tests/support/picture_screen.h"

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
constexpr int kXtermSettleMs = 150;

// 120 x 40 cells of xterm's 6 x 13 font: 720 x 520 pixels, the picture at scale 1 above
// the last row. Sixel needs the VT340 personality; it has 16 colour registers.
const char* const kXtermArguments[] = {"-ti", "vt340", "-b", "0", "-geometry", "120x40", "-fn", "6x13"};

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The headless script's name of a key given by its X name: "shift+Down" is
// "Shift+Down", "alt+x" is "Alt+X".
std::string headlessKey(const std::string& xName) {
  // Copies each modifier up to its plus sign with a capital first letter, then the key. For
  // "alt+x" the plus is at 3, so start becomes 4 and the single letter turns into "X"; in
  // "shift+Down" the key is longer and stays as it is.
  std::string out;
  size_t start = 0;
  for (size_t plus; (plus = xName.find('+', start)) != std::string::npos; start = plus + 1) {
    std::string modifier = xName.substr(start, plus - start);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    modifier[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(modifier[0])));
    out += modifier + "+";
  }
  std::string key = xName.substr(start);
  // A letter without a modifier keeps its case: start is still 0 for a plain "x".
  if (key.size() == 1 && start > 0) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return out + key;
}

}  // namespace

// Follows every script line with idle polls, so "key Up\n" becomes "key Up\nidle 40\n". A line
// must end in a newline to count, as text after the last one is not copied. An empty script stays
// empty.
PictureRun runPaced(const std::string& program, const std::string& script, const Env& extra) {
  std::string paced;
  size_t start = 0;
  for (size_t end; (end = script.find('\n', start)) != std::string::npos; start = end + 1)
    paced += script.substr(start, end - start) + "\nidle " + std::to_string(kIdlePollsPerStep) + "\n";
  test::HeadlessOptions options;
  for (const auto& [name, value] : extra) {
    // Variables without a value are not handed to the headless run; those with one are.
    if (value) options.env.emplace_back(name, *value);
  }
  const test::HeadlessRun run = test::runHeadless(program, paced, options);
  return {run.exitCode(), run.output, readPng(run.dump, kWidth, kHeight)};
}

// All three variables that could lead the program to a display are passed without a value.
RunResult runWithoutDisplay(const std::string& program) {
  return runToEnd({program},
                  {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"VPC_DISPLAY", std::nullopt}});
}

// The mask keeps the index within 0 to 15, so 16 reads as colour 0.
uint32_t rgb(int colour) { return pc::kGraphicsPalette[colour & 15]; }

// Pixels lie row by row. The index is not checked, so a caller must rule out an empty picture and
// keep x and y in range.
uint32_t pixelOf(const Picture& picture, int x, int y) { return picture[y * kWidth + x]; }

// Gives the smallest rectangle holding colour c inside the given one, all edges inclusive, as
// "left,top right,bottom".
std::string colourBounds(const Picture& picture, int left, int top, int right, int bottom, int c) {
  // The starting values lie outside the picture on the far side, so the first hit sets all four,
  // and r stays -1 when there is none.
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
  // Sizes come first, as the loop below indexes both pictures by the length of one; an empty
  // picture from a failed run shows up here.
  if (shown.size() != expected.size())
    return "sizes " + std::to_string(shown.size()) + " and " + std::to_string(expected.size());
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != expected[i]) {
      char text[80];
      // Turns the index back into x, the remainder by the width, and y, the quotient.
      std::snprintf(text, sizeof text, "(%zu, %zu): %06X, expected %06X", i % kWidth, i / kWidth, shown[i],
                    expected[i]);
      return text;
    }
  return "none";
}

// Works on its own copy, so the caller's picture keeps its pixels. A picture of another size comes
// back unchanged, since the indices below would not fit it.
Picture withoutPointer(Picture picture, int pointerX, int pointerY) {
  if (picture.size() != static_cast<size_t>(kWidth * kHeight)) return picture;
  // Blanks a square of 24 pixels a side, cut off at the picture's edges: for a pointer at (10,
  // 232) that is x 2 to 25 and y 224 to 247. It covers the cursor wherever its hot spot lies.
  for (int y = pointerY - kPointerReach; y < pointerY + kCursorSide; ++y)
    for (int x = pointerX - kPointerReach; x < pointerX + kCursorSide; ++x)
      if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) picture[y * kWidth + x] = 0;
  return picture;
}

std::ostream& operator<<(std::ostream& out, Screen screen) {
  return out << (screen == Screen::Window ? "Window" : "Xterm");
}

void DemoWindowTest::SetUp() {
  // A machine without these tools skips the tests instead of failing them; the test body is then
  // not run.
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  display_ = std::make_unique<VirtualDisplay>();
  ASSERT_TRUE(display_->open()) << "Xvfb did not start";
}

void DemoWindowTest::start(const std::string& program, const Env& extra, Screen screen) {
  // Program and environment are kept because step() starts the program again for each replay.
  programPath_ = program;
  extra_ = extra;
  // The pointer resting where the program first hears of it is, headless, a move there.
  script_ = pointerResting_ ? "move " + std::to_string(pointerX_) + " " + std::to_string(pointerY_) + "\n" : "";
  screen_ = screen;
  if (screen == Screen::Xterm) return startInXterm(program, extra);
  program_ = std::make_unique<ChildProcess>(std::vector<std::string>{program}, displayEnv(extra), streams_);
  // Polls until the window is mapped, with at least 5 seconds of pauses (500 times 10 ms) before
  // giving up; a window_ of 0 means not found yet.
  for (int tries = 0; tries < 500 && window_ == 0; ++tries) {
    const std::string found = shellOutput("DISPLAY=" + display_->name() + " xdotool search --onlyvisible --pid " +
                                          std::to_string(program_->pid()) + " 2>/dev/null");
    if (!found.empty()) window_ = std::stoul(found);
    if (window_ == 0) pause(10);
  }
  ASSERT_NE(window_, 0u) << "no window; output: " << program_->output();
  int width = 0, height = 0;
  display_->size(window_, width, height);
  // Window and picture must have the same size, or script coordinates and grabbed pixels would not
  // match one to one.
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
}

void DemoWindowTest::startInXterm(const std::string& program, const Env& extra) {
  if (!onPath("xterm")) GTEST_SKIP() << "needs xterm";
  // The process id in the name keeps test processes running side by side apart. A file left from
  // an earlier start is removed, so that its status can't be taken for this run's.
  statusFile_ = (fs::temp_directory_path() / ("graphics-demo-" + std::to_string(getpid()) + "-status")).string();
  fs::remove(statusFile_);
  std::string xterm = shellOutput("command -v xterm");
  // The shell's answer ends in a newline, which must not become part of the path.
  xterm.erase(xterm.find_last_not_of('\n') + 1);
  std::vector<std::string> argv{xterm};
  argv.insert(argv.end(), std::begin(kXtermArguments), std::end(kXtermArguments));
  // The program starts on an Enter once the xterm is up: a terminal still starting may
  // answer its questions later than the program waits.
  for (const char* word : {"-e", "sh", "-c", "read line; \"$0\"; echo $? > \"$1\""}) argv.push_back(word);
  // Words after the sh -c script become its $0 and $1: the program to run and the file that
  // receives its exit status.
  argv.push_back(program);
  argv.push_back(statusFile_);
  Env env = displayEnv(extra);
  // Set after displayEnv(), so it wins over the empty entry there and over one from extra.
  env["VPC_DISPLAY"] = "terminal";
  program_ = std::make_unique<ChildProcess>(argv, env);
  for (int tries = 0; tries < 500 && window_ == 0; ++tries) {
    const std::string found = shellOutput("DISPLAY=" + display_->name() + " xdotool search --onlyvisible --pid " +
                                          std::to_string(program_->pid()) + " 2>/dev/null");
    if (!found.empty()) window_ = std::stoul(found);
    if (window_ == 0) pause(10);
  }
  ASSERT_NE(window_, 0u) << "no xterm window";
  // A newly mapped xterm may drop a key sent at once; it takes one a moment later.
  pause(kXtermSettleMs);
  xdotool("windowfocus --sync " + std::to_string(window_));
  // The pointer is put in place before the Enter below lets the program start, so the program sees
  // no motion.
  if (pointerResting_)
    xdotool("mousemove --window " + std::to_string(window_) + " " + std::to_string(pointerX_) + " " +
            std::to_string(pointerY_));
  xdotool("key Return");
  pause(kXtermSettleMs);
}

Picture DemoWindowTest::grab() const {
  Picture picture = display_->grab(window_, kWidth, kHeight);
  // Colours shown through sixel need not equal the palette exactly; each is snapped to the nearest
  // entry so that pictures can be compared for equality.
  if (screen_ == Screen::Xterm)
    for (uint32_t& colour : picture) colour = test::nearestPaletteColour(colour);
  return picture;
}

RunResult DemoWindowTest::runOnDisplay(const std::string& program, const Env& extra) {
  return runToEnd({program}, displayEnv(extra));
}

// Must be called before start(), which opens the script with this position and, in an xterm, moves
// the real pointer there.
void DemoWindowTest::restPointerAt(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  pointerResting_ = true;
}

void DemoWindowTest::moveTo(int x, int y) {
  // Stored before step(), which blanks the square around the new position when it compares.
  pointerX_ = x;
  pointerY_ = y;
  step("mousemove --window " + std::to_string(window_) + " " + std::to_string(x) + " " + std::to_string(y),
       "move " + std::to_string(x) + " " + std::to_string(y));
}

namespace {

// X numbers the buttons 1 left, 2 middle, 3 right; any other number counts as left.
const char* headlessButton(int xButton) { return xButton == 3 ? "right" : xButton == 2 ? "middle" : "left"; }

}  // namespace

void DemoWindowTest::press(int button) {
  step("mousedown " + std::to_string(button), std::string("press ") + headlessButton(button));
}

void DemoWindowTest::release(int button) {
  step("mouseup " + std::to_string(button), std::string("release ") + headlessButton(button));
}

void DemoWindowTest::click(int x, int y) {
  // Three steps, each compared with its own headless picture before the next is sent.
  moveTo(x, y);
  press();
  release();
}

void DemoWindowTest::key(const std::string& name) {
  // Focus has no counterpart in the headless script, so this call bypasses step().
  xdotool("windowfocus --sync " + std::to_string(window_));
  step("key " + name, "key " + headlessKey(name));
}

// Replays everything since start(), not just the new line, because each headless run begins
// afresh. After restPointerAt(219, 232), start() and press(), the script is "move 219 232\npress
// left\n".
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
  // Both pictures are blanked at the same place, so a cursor drawn in one and not in the other
  // makes no difference.
  const Picture wanted = withCursor ? expected : withoutPointer(expected, pointerX_, pointerY_);
  for (int tries = 0; tries < 300; ++tries) {
    // The last grab stays in shown, so after a timeout the caller can report where it differs.
    shown = withCursor ? grab() : withoutPointer(grab(), pointerX_, pointerY_);
    if (shown == wanted) return true;
    pause(10);
  }
  return false;
}

int DemoWindowTest::waitForExit(int timeoutMs) {
  const int status = program_->wait(timeoutMs);
  // In a window the child is the program itself. In an xterm the child is the terminal, so the
  // program's own status comes from the file the shell wrote; a negative status means still
  // running and leaves the file for a later call.
  if (screen_ == Screen::Window || status < 0) return status;
  // Stays -1 when the file can't be opened.
  int programStatus = -1;
  std::ifstream(statusFile_) >> programStatus;
  fs::remove(statusFile_);
  return programStatus;
}

// Inside an xterm the program writes to the terminal, so there is no output to return.
std::string DemoWindowTest::output() { return screen_ == Screen::Window ? program_->output() : ""; }

std::string DemoWindowTest::errors() { return program_->errors(); }

// The desktop-bus and GL libraries that SDL loads keep a few blocks to the end, which
// a sanitizer build would report as the program's leaks; headless runs still check ours.
Env DemoWindowTest::displayEnv(const Env& extra) const {
  Env env = {{"DISPLAY", display_->name()}, {"VPC_DISPLAY", std::nullopt}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  // Applied last, so a test can override the defaults above.
  for (const auto& [name, value] : extra) env[name] = value;
  return env;
}

void DemoWindowTest::xdotool(const std::string& args) const {
  shellOutput("DISPLAY=" + display_->name() + " xdotool " + args + " 2>/dev/null");
}

}  // namespace demo_e2e
