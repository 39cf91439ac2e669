#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/process/child_process.h"
#include "tests/support/text/text_cells.h"

namespace test {

// One run of a program on the headless back end: keys and mouse from an input script
// (VPC_INPUT), the last screen written to a dump (VPC_DUMP), output and errors kept.
struct HeadlessRun {
  ExitStatus status;
  std::string output;               // standard output: console text as plain lines
  std::string errors;               // what the program wrote to standard error (sanitizer reports)
  std::string dump;                 // the screen at exit as written (text dump or PNG), empty when none was
  std::optional<TextCells> screen;  // the text dump read back, when it is one
  std::string scriptPath;           // the script as run, kept with keepScript for reproducing a failure

  // The exit status, -1 when the program did not exit (crashed, or killed at the time-out).
  int exitCode() const { return status.exited ? status.code : -1; }
  bool endedCleanly() const { return exitCode() == 0 && errors.empty(); }
  // Status, script path and the start of standard error, for failure messages.
  std::string describe() const;
  void removeScript() const;
};

struct HeadlessOptions {
  std::vector<std::string> args = {};
  std::vector<std::pair<std::string, std::string>> env = {};  // more settings, VPC_MOUSE=off say
  int timeoutMs = 60000;                                      // then the program is killed
  bool keepScript = false;                                    // left for a failure message; removeScript drops it
};

// Runs <build>/bin/<program> headless with the given script text. The inherited
// environment is kept but for its VPC_ settings.
HeadlessRun runHeadless(std::string_view program, std::string_view script, const HeadlessOptions& options = {});

}  // namespace test
