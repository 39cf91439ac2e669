/*
 * Runs a program with its standard input and output connected to pipes, so that a test can talk to
 * it step by step or feed it everything at once. The constructor starts it, readUntil and send
 * carry a dialogue, and finish sends the rest, collects the output and reaps the process. Reads
 * are bounded by a deadline.
 */
#include "tests/programs/tripcommon/child_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace test {
namespace {

// Never negative, because poll takes a negative timeout as waiting without limit.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ChildProgram::ChildProgram(const std::string& path) {
  signal(SIGPIPE, SIG_IGN);  // a program that ends before reading all its input must not end the test
  int toChild[2];
  int fromChild[2];
  // Close-on-exec keeps the parent's pipe ends out of the child. If the child held the write end
  // of its own input, it would never see that input end. The copies made by dup2 stay open.
  if (pipe2(toChild, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  if (pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  const int error = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this side's write end of the output pipe, reading would never reach the
  // end of the output.
  close(toChild[0]);
  close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + path);
  }
}

ChildProgram::~ChildProgram() {
  // After finish the pid is -1, and kill with -1 would signal every process it is allowed to.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  closeInput();
  close(output_);
}

// The ending must be the last text received so far, as when a program stops at a prompt. A timeout
// or an early end of output returns an empty string.
std::string ChildProgram::readUntil(std::string_view ending) {
  const auto deadline = Clock::now() + kTimeout;
  std::string text;
  while (!text.ends_with(ending)) {
    if (!readSome(text, deadline)) return "";
  }
  return text;
}

void ChildProgram::send(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(input_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

Finished ChildProgram::finish(std::string_view remainingInput) {
  const auto deadline = Clock::now() + kTimeout;
  Finished result;
  // A blocking write could stall on a full pipe while the child stalls on its own unread output,
  // so finish writes without blocking and reads in between.
  fcntl(input_, F_SETFL, O_NONBLOCK);
  while (!remainingInput.empty() && millisecondsUntil(deadline) > 0) {
    pollfd fds[] = {{input_, POLLOUT, 0}, {output_, POLLIN, 0}};
    if (poll(fds, 2, millisecondsUntil(deadline)) <= 0) break;
    if (fds[1].revents != 0 && !readSome(result.output, deadline)) break;
    if (fds[0].revents & (POLLERR | POLLHUP)) break;
    if (fds[0].revents & POLLOUT) {
      const ssize_t n = write(input_, remainingInput.data(), remainingInput.size());
      if (n > 0) remainingInput.remove_prefix(static_cast<size_t>(n));
    }
  }
  // The child sees the end of its input here, which many programs need before they finish their
  // output.
  closeInput();
  while (readSome(result.output, deadline)) {
  }
  // With the time used up the child may still be running, and waitpid would wait for it.
  if (millisecondsUntil(deadline) == 0) kill(pid_, SIGKILL);
  int status = 0;
  if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  // The process has been reaped and its number may be reused, so the destructor must not signal
  // it.
  pid_ = -1;
  return result;
}

// Resetting to -1 makes a second call harmless: finish closes the input, and the destructor calls
// this again.
void ChildProgram::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

// False at the end of the output or at the deadline.
bool ChildProgram::readSome(std::string& into, Clock::time_point deadline) {
  if (Clock::now() >= deadline) return false;
  pollfd fd{output_, POLLIN, 0};
  if (poll(&fd, 1, millisecondsUntil(deadline)) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(output_, buffer, sizeof buffer);
  if (n <= 0) return false;
  into.append(buffer, static_cast<size_t>(n));
  return true;
}

Finished runWithInput(const std::string& path, std::string_view input) {
  ChildProgram program(path);
  return program.finish(input);
}

}  // namespace test
