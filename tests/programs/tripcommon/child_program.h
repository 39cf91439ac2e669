#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

// A program run from a test with its standard input and output on pipes; standard
// error stays the test's own, so sanitizer reports show.
namespace test {

struct Finished {
  std::string output;   // everything the program wrote after what readUntil took
  int exitStatus = -1;  // -1 when it did not exit by itself (killed after the time-out)
};

class ChildProgram {
 public:
  static constexpr std::chrono::milliseconds kTimeout{10000};

  explicit ChildProgram(const std::string& path);
  ~ChildProgram();  // kills a program still running
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Reads output until it ends with ending; returns what was read, or "" after the time-out.
  std::string readUntil(std::string_view ending);
  void send(std::string_view text);
  // Sends the rest of the input while reading output, ends the input, reads all
  // output and waits for the exit; a program still running at the time-out is killed.
  Finished finish(std::string_view remainingInput = {});

 private:
  using Clock = std::chrono::steady_clock;

  void closeInput();
  bool readSome(std::string& into, Clock::time_point deadline);

  pid_t pid_ = -1;
  int input_ = -1;   // the write end of the program's standard input
  int output_ = -1;  // the read end of its standard output
};

// Runs the program with input on a pipe as its whole standard input.
Finished runWithInput(const std::string& path, std::string_view input);

}  // namespace test
