#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/vterm_terminal.h"

namespace test {

// One run of a program on the headless back end: keys and mouse from an input script
// (VPC_INPUT), the last screen written to a dump (VPC_DUMP), standard error kept.
struct HeadlessRun {
  ExitStatus status;
  std::string errors;      // what the program wrote to standard error (sanitizer reports)
  std::string dump;        // the screen at exit, empty when none was written
  std::string scriptPath;  // the script as run, kept for reproducing a failure

  bool endedCleanly() const { return status.exited && status.code == 0 && errors.empty(); }
  // Status, script path and the start of standard error, for failure messages.
  std::string describe() const;
  // The script is kept for a failure message; a run that passed its checks drops it.
  void removeScript() const;
};

struct HeadlessOptions {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;  // more settings, VPC_MOUSE=off say
  int timeoutMs = 60000;                                 // then the program is killed
};

// Runs <build>/bin/<program> headless with the given script text. The inherited
// environment is kept but for its VPC_ settings.
HeadlessRun runHeadless(std::string_view program, std::string_view script, const HeadlessOptions& options = {});

}  // namespace test
