#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct ExitStatus {
  bool exited = false;  // ended by exit() or return from main
  int code = -1;        // its status, when exited
  int signal = 0;       // the signal that ended it, when it did not exit
};

// Variables to set for a child; a value of std::nullopt removes the variable.
using ChildEnv = std::map<std::string, std::optional<std::string>>;

// The test's environment with env applied, as NAME=value strings.
std::vector<std::string> environmentWith(const ChildEnv& env);
// Removes every VPC_ setting the test process has, so none leaks into a child.
ChildEnv withoutInheritedVpcSettings();

// The standard streams a new process gets: a pty slave (its controlling terminal, on
// all three streams), or the given descriptors (-1: /dev/null for input, the test's
// own for output and errors).
struct SpawnStreams {
  int terminal = -1;
  int input = -1;
  int output = -1;
  int errors = -1;
};

// Starts argv[0] with the environment given, its signals at their defaults but for
// ignoredSignals, no core files. The process id, or -1 when fork fails.
pid_t spawnProcess(const std::vector<std::string>& argv, std::vector<std::string> environment,
                   const SpawnStreams& streams, const std::vector<int>& ignoredSignals = {});

// A child's standard streams: input from /dev/null or from a pipe the test writes;
// output always collected; errors collected, or left on the test's own standard
// error so that sanitizer reports show.
struct ChildStreams {
  bool inputPipe = false;
  bool collectErrors = false;
};

// A program run in the background with its own environment; killed if still running
// when the object goes. Output is read while a call below waits.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const ChildEnv& env, ChildStreams streams = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Waits up to timeoutMs for the exit; its status, or -1 on time-out (or a signal).
  int wait(int timeoutMs);
  // Waits up to timeoutMs for the exit, killing the program then; how it ended.
  ExitStatus finish(int timeoutMs);
  // Everything the program wrote to standard output (errors) so far.
  const std::string& output();
  const std::string& errors();

  // Reads until the output not yet taken ends with ending, and takes it; "" after
  // timeoutMs or at the end of the output.
  std::string readUntil(std::string_view ending, int timeoutMs);
  // The output after what readUntil took.
  std::string untaken();
  // Writes to the input pipe, reading output meanwhile so that neither side blocks;
  // false when the program stopped reading or timeoutMs passed.
  bool send(std::string_view text, int timeoutMs);
  void closeInput();

 private:
  // Reads what is there, waiting up to timeoutMs for something; false at the end of
  // both streams or when nothing came.
  bool pump(int timeoutMs);
  void reap(bool block);

  pid_t pid_ = -1;
  int inFd_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  std::optional<ExitStatus> status_;
  std::string output_;
  std::string errors_;
  size_t taken_ = 0;
};

// Runs a program to its end (at most timeoutMs); status (-1 unless it exited) and output.
struct RunResult {
  int status;
  std::string output;
};
RunResult runToEnd(const std::vector<std::string>& argv, const ChildEnv& env, int timeoutMs = 10000);

// Milliseconds left until deadline, 0 once it has passed.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline);
// Checks condition every sliceMs until it holds (true) or timeoutMs has passed (false),
// for what no output of a program tells: a file written, a window of another program.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs, int sliceMs = 10);

// What a shell command writes to standard output (the command run to its end).
std::string shellOutput(const std::string& command);
// Whether a tool is found on PATH.
bool onPath(const char* tool);

}  // namespace test
