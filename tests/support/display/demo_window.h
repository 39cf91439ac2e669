#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/display/picture_terminals.h"
#include "tests/support/display/virtual_display.h"
#include "tests/support/picture/screen_pixels.h"
#include "tests/support/process/child_process.h"

// Running the graphics demos end to end: headless with an input script and a PNG
// dump, and in a real SDL2 window or a real terminal that shows pictures on a virtual X
// display driven with xdotool, where the window must show what the headless run drew.
namespace demo_e2e {

using Env = test::ChildEnv;
using test::RunResult;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct PictureRun {
  int status;
  std::string output;
  Picture picture;  // the last screen; empty when the program drew none
};

// Runs the program headless (test::runHeadless) with the input script, each line
// followed by idle polls so that the program sees every step on its own, and reads
// its last screen. Status 3 means the program was still waiting for input when the
// script ran out.
PictureRun runPaced(const std::string& program, const std::string& script, const Env& extra = {});
// Runs the program with no display at all.
RunResult runWithoutDisplay(const std::string& program);

// The 0xRRGGBB of a colour number of the 16-colour palette, and a pixel of a picture.
uint32_t rgb(int colour);
uint32_t pixelOf(const Picture& picture, int x, int y);
// The pixels of colour c inside the inclusive rectangle: how many, and the rectangle
// they fill, "left,top right,bottom" or "none".
int countColour(const Picture& picture, int left, int top, int right, int bottom, int c);
std::string colourBounds(const Picture& picture, int left, int top, int right, int bottom, int c);
using test::firstDifference;
// The picture with the square where a mouse cursor with its hot spot at (x, y) may be drawn blacked out.
Picture withoutPointer(Picture picture, int x, int y);

// A virtual display of its own per test, and the program's window (or its terminal's) on
// it. Tests are skipped where Xvfb or xdotool is missing, and where the terminal is
// missing or cannot start on the display. In a terminal the picture is found where the
// terminal shows its first frame; pointer positions are picture pixels, and where the
// terminal reports only cells the program sees the centre of the cell.
class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts the program and waits for its window (in a terminal, for its first frame);
  // fails the test when none appears.
  void start(const std::string& program, const Env& extra = {}, Screen screen = Screen::Window);
  // Before start in an xterm: the pointer rests at (x, y) while the program starts, so
  // the first pointer report it gets is that of the next press there.
  void restPointerAt(int x, int y);
  // Runs the program on the virtual display to its end, for programs that end by themselves.
  RunResult runOnDisplay(const std::string& program, const Env& extra = {});
  // Pointer and buttons, in window pixels, and keys. Each step is also a line of a
  // headless script; after it the test waits until the window shows what a paced
  // headless run of the steps so far draws, so the program has taken every step that
  // shows before the next comes (a step the program ends on is not waited for).
  void moveTo(int x, int y);
  void press(int button = 1);  // X numbers: 1 left, 2 middle, 3 right
  void release(int button = 1);
  void click(int x, int y);
  // A key by its X name ("Right", "shift+Left", "alt+x").
  void key(const std::string& name);
  // Waits until the window shows `expected`, leaving out the square around the pointer
  // where the mouse cursor is drawn (unless withCursor); on time-out, the last grab is in `shown`.
  bool waitForPicture(const Picture& expected, Picture& shown, bool withCursor = false);
  // The program's exit status within timeoutMs, or -1.
  int waitForExit(int timeoutMs);
  // What the program wrote to standard output (in a terminal that is the terminal: "").
  std::string output();
  // Where the program sees the pointer: the pixel moved to, or its cell's centre.
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  // A headless script with its pointer positions where the program in this screen sees
  // them (after start).
  std::string asSeen(const std::string& script) const;
  // Called before start: standard error is kept for errors() rather than passed on.
  void collectErrors() { streams_.collectErrors = true; }
  std::string errors();
  // Kills the X server under the program.
  void killDisplay() { display_->kill(); }

 private:
  Env displayEnv(const Env& extra) const;
  void xdotool(const std::string& args) const;
  // Does the step in the window and waits for the frame scriptLine leads to headless.
  void step(const std::string& xdotoolArgs, const std::string& scriptLine);
  Picture grab() const;
  unsigned long findWindow(const std::string& search, int tries) const;
  void startInTerminal(const std::string& program, const Env& extra);
  // Reads what the terminal told the probe (its cells, whether it reports pixels).
  bool readProbe(const std::string& path);
  // Waits for the first frame anywhere near the window's top left and keeps where it is.
  bool locatePicture(const Picture& expected);
  int seen(int pixel, int cell, int limit) const;

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<test::ChildProcess> program_;
  test::ChildStreams streams_;
  std::string programPath_;
  Env extra_;
  std::string script_;  // the steps so far, as a headless script
  unsigned long window_ = 0;
  Screen screen_ = Screen::Window;
  std::string workDirectory_;  // the terminal's settings, the probe's answer, the exit status
  std::string statusFile_;     // where the terminal's shell leaves the program's exit status
  int originX_ = 0;            // where the picture's top left is in the window
  int originY_ = 0;
  int cellWidth_ = 0;  // the terminal's cell, where it reports the pointer by cell; else 0
  int cellHeight_ = 0;
  int pixelReportShift_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  bool pointerResting_ = false;
};

}  // namespace demo_e2e
