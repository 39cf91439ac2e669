#pragma once
#include <sys/types.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/process/child_process.h"
#include "tests/support/terminal/vterm_screen.h"

// A program running in a pseudo-terminal whose output drives libvterm, a real
// terminal emulator: what the program shows is read back cell by cell, and keys and
// mouse events go in encoded by libvterm exactly as a terminal in the modes the
// program asked for would encode them.
//
//   test::VtermTerminal term;
//   ASSERT_TRUE(term.start(test::programPath("textwin")));
//   ASSERT_TRUE(term.waitForText("Window")) << term.describe();
//   term.pressKey(VTERM_KEY_UP, VTERM_MOD_SHIFT);
//   ASSERT_TRUE(term.waitSettled());
//   EXPECT_EQ(term.rowText(3, 10, 20), "...") << term.describe();
//
// The screen is the VtermScreen's the terminal is. Output is read only while a wait call runs (or pump()). Every wait
// has a time-out and returns false when it expires; tests never sleep a fixed time. Keys typed before the program has
// set up its terminal are echoed by the line discipline: wait for the first screen first.
//
// Tests that use it are declared with add_e2e_test(<name> SOURCES ... LIBS ...
// PROGRAMS <executables they start>), which labels them "e2e" (tests/support/CMakeLists.txt).
namespace test {

// <build>/bin/<name>: where the programs and test fixtures land. A name holding a '/'
// is a path already and comes back as it is.
std::string programPath(std::string_view name);

// The pty's line discipline settings, as the program left them.
struct TerminalModes {
  bool echo = false;
  bool canonical = false;  // ICANON: line mode
  bool signals = false;    // ISIG: Ctrl-C and Ctrl-Z raise signals
};

class VtermTerminal : public VtermScreen {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::string term = "xterm-256color";
    // Set in the child's environment, after the inherited one is cleaned of every
    // VPC_ and LC_ setting, of LINES and COLUMNS (which would override the pty size)
    // and of NO_COLOR, and LANG is set to C.UTF-8.
    std::vector<std::pair<std::string, std::string>> env;
    // Signals the program starts with ignored, as under nohup (SIGHUP) or in a
    // background job; every other disposition starts as the default.
    std::vector<int> ignoredSignals;
    // False: the pointer is reported only while a button is held, as under button-event
    // tracking, on a touch screen or through some multiplexers, so a press comes with
    // no motion report before it.
    bool hoverReports = true;
  };
  using Clock = std::chrono::steady_clock;

  VtermTerminal();
  ~VtermTerminal();  // kills a child still running
  VtermTerminal(const VtermTerminal&) = delete;
  VtermTerminal& operator=(const VtermTerminal&) = delete;

  // Starts path with args in a new pty. False (with the reason in describe()) when
  // the pty or the process cannot be made, or this terminal was started before; a
  // path that cannot be executed ends the child with status 127.
  bool start(const std::string& path, const std::vector<std::string>& args = {});
  bool start(const std::string& path, const std::vector<std::string>& args, const Options& options);
  // Starts the program of that name (programPath) and waits until it has taken the
  // terminal (output came, echo is off) and its output has settled.
  bool startAndSettle(const std::string& program, const std::vector<std::string>& args = {});

  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0 && !reaped_; }
  // Everything worth printing when a check fails: an error, the byte count and the exit
  // status, then the screen's own description.
  std::string describe() const;
  // Bytes received from the program since start.
  uint64_t bytesReceived() const { return bytesReceived_; }
  Clock::time_point lastOutputTime() const { return lastOutput_; }
  Clock::time_point startTime() const { return startTime_; }
  // The pty's line discipline modes (still readable after the program ended).
  TerminalModes modes() const;
  const ExitStatus& exitStatus() const { return status_; }
  // Processor time (user and system) the program has used so far, or in all once it
  // has ended.
  std::chrono::microseconds cpuTime() const;

  // Input, as a terminal would send it. Modifiers are VTERM_MOD_SHIFT/ALT/CTRL.
  void pressKey(VTermKey key, VTermModifier mod = VTERM_MOD_NONE);
  void repeatKey(VTermKey key, int times, VTermModifier mod = VTERM_MOD_NONE);
  void pressFunctionKey(int n, VTermModifier mod = VTERM_MOD_NONE);  // F1..F12
  void typeChar(char32_t c, VTermModifier mod = VTERM_MOD_NONE);
  void typeText(std::string_view utf8);
  // Mouse: cells from 0. Nothing is sent while the program has not asked for reports.
  void mouseMove(int column, int row, VTermModifier mod = VTERM_MOD_NONE);
  void mouseButton(MouseButton button, bool pressed, VTermModifier mod = VTERM_MOD_NONE);
  void click(int column, int row, MouseButton button = MouseButton::Left);
  // Steps as a user takes them, each followed by waitSettled().
  void pressKeyAndSettle(VTermKey key, VTermModifier mod = VTERM_MOD_NONE, int times = 1);
  void typeCharAndSettle(char32_t c, VTermModifier mod = VTERM_MOD_NONE);
  void clickAndSettle(int column, int row);
  // Bytes straight to the program, bypassing the emulator (malformed input tests).
  void sendRaw(std::string_view bytes);
  // While held, input is gathered; on release it goes to the program in one write, as
  // over a slow link or from a fast hand.
  void holdInput(bool hold);

  // New window size: the emulator and the pty follow, the program gets SIGWINCH.
  void resize(int columns, int rows);
  void sendSignal(int signal);
  // Closes the pty's master side, as a terminal window being closed does.
  void hangUp();

  // Reads what the program wrote, waiting up to timeoutMs for the first byte.
  void pump(int timeoutMs = 0);
  // Pumps until predicate holds (checked after every read) or timeoutMs passes.
  bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 5000);
  bool waitForText(std::string_view utf8, int timeoutMs = 5000);
  // Until no output has come for quietMs (counted from the call at the earliest).
  bool waitSettled(int quietMs = 60, int timeoutMs = 5000);
  // Until the program has slept through quietMs, all its input read and no output come:
  // unlike waitSettled, a program the machine kept from running meanwhile is not taken
  // for one that is done.
  bool waitIdle(int quietMs = 60, int timeoutMs = 5000);
  // Until the program has ended; its status is then in exitStatus().
  bool waitExit(int timeoutMs = 5000);
  // Lets ms pass without reading the program's output, as a terminal that has stopped
  // drawing does: once the pty's buffer is full the program's writes block. Input
  // already typed is still sent.
  void waitWithoutReading(int ms);
  // Bytes the program wrote that wait in the pty to be read (a full pty holds some
  // kilobytes; the program's writes block beyond that).
  int unreadOutput() const;

 private:
  // Queues bytes for the program and writes what the pty takes.
  void send(const std::string& bytes);
  void flushToProgram();
  void readAvailable();
  void reap(bool wait);
  // Nanoseconds the program has run or waited to run; it slept while this stays.
  long long scheduledNanoseconds() const;
  // Bytes sent to the program that it has not read yet.
  int unreadInput() const;

  bool started_ = false;
  int master_ = -1;
  int slave_ = -1;  // kept open so the pty's modes stay readable after the program ends
  pid_t pid_ = -1;
  bool reaped_ = false;
  ExitStatus status_;
  std::chrono::microseconds endCpuTime_{0};
  std::string toProgram_;  // input and answers not yet written to the pty
  bool holdingInput_ = false;
  uint64_t bytesReceived_ = 0;
  Clock::time_point startTime_{};
  Clock::time_point lastOutput_{};
  bool hoverReports_ = true;
  int buttonsHeld_ = 0;
  std::string error_;
};

}  // namespace test
