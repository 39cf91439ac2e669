#pragma once
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// A program run in the background with its own environment, its standard output
// collected; killed if still running when the object goes.
class ChildProcess {
 public:
  // env: variables to set; a value of std::nullopt removes the variable.
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::optional<std::string>>& env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Waits up to timeoutMs for the exit; its status, or -1 on time-out (or a signal).
  int wait(int timeoutMs);
  // Everything the program wrote to standard output so far.
  const std::string& output();

 private:
  void drain();

  pid_t pid_ = -1;
  int outFd_ = -1;
  std::optional<int> status_;
  std::string output_;
};

// Runs a program to its end (at most timeoutMs); status and output.
struct RunResult {
  int status;
  std::string output;
};
RunResult runToEnd(const std::vector<std::string>& argv,
                   const std::map<std::string, std::optional<std::string>>& env, int timeoutMs = 10000);

// What a shell command writes to standard output (the command run to its end).
std::string shellOutput(const std::string& command);
// Whether a tool is found on PATH.
bool onPath(const char* tool);
