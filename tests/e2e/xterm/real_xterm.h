#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/display/virtual_display.h"
#include "tests/support/process/child_process.h"

// A real xterm on a virtual display of its own, with xterm's default resources but for
// its 6 x 13 font, driven with xdotool. What it shows is read back as text through its
// own print-immediate action (bound to Ctrl+Shift+F12), so tests see the screen the
// user would.
//
//   test::RealXterm xterm;
//   ASSERT_TRUE(xterm.start(programPath, {"-geometry", "80x25"})) << xterm.error();
//   ASSERT_TRUE(xterm.waitForScreen([](const auto& rows) { return ...; }));
//   xterm.pointAt(15, 5);
//   xterm.xdotool("mousedown 1");
namespace test {

// A file's bytes, "" when it cannot be read.
std::string fileText(const std::filesystem::path& path);

class RealXterm {
 public:
  using Rows = std::vector<std::string>;

  // What this needs that the machine lacks (xterm, Xvfb, xdotool), "" when nothing.
  static std::string missingTools();

  RealXterm();
  ~RealXterm();
  RealXterm(const RealXterm&) = delete;
  RealXterm& operator=(const RealXterm&) = delete;

  // Runs the shell command line in an xterm with these arguments added, waits for its
  // window and gives it the keyboard focus. False when no window came.
  bool start(const std::string& command, const std::vector<std::string>& arguments = {});
  const std::string& error() const { return error_; }
  const std::string& displayName() const { return display_->name(); }

  std::string xdotool(const std::string& args) const;
  // Presses keys (xdotool names) every 200 ms until done holds, at most 10 s: a newly
  // mapped xterm may drop the first keys it is sent.
  bool pressUntil(const std::string& keys, const std::function<bool()>& done);
  // Moves the pointer to the middle of a cell.
  void pointAt(int column, int row);

  // The screen's rows as UTF-8 text, trailing blanks cut (empty when it cannot be read).
  Rows screen();
  // Until predicate holds for the screen, at most timeoutMs; the last screen read is kept.
  bool waitForScreen(const std::function<bool(const Rows&)>& predicate, int timeoutMs = 10000);
  const Rows& lastScreen() const { return lastScreen_; }
  // The last screen read, with row numbers, for failure messages.
  std::string describe() const;

 private:
  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<ChildProcess> xterm_;
  std::filesystem::path dir_;
  unsigned long window_ = 0;
  Rows lastScreen_;
  std::string error_;
};

}  // namespace test
