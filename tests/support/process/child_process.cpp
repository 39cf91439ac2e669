/*
 * Starts programs for tests and collects what they write without letting either side block on a
 * full pipe. The constructor makes the pipes, forks and keeps the test's ends non-blocking; from
 * then on pump() is where output is read, and waiting, sending and reading calls all run it.
 * reap() stores the exit status once, and running(), wait() and finish() go by that stored value.
 */
#include "tests/support/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

extern char** environ;

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

// The result points into the given strings, which must outlive it unchanged; execve needs the
// closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// In the forked child, before exec: only async-signal-safe calls.
[[noreturn]] void execChild(char** argv, char** envp, const SpawnStreams& streams, const std::vector<int>& ignored) {
  if (streams.terminal >= 0) {
    if (login_tty(streams.terminal) != 0) _exit(126);
  } else {
    // The copies dup2 makes lose the close-on-exec flag, so the pipe ends stay open across execve
    // as the standard streams.
    dup2(streams.input >= 0 ? streams.input : open("/dev/null", O_RDONLY), STDIN_FILENO);
    if (streams.output >= 0) dup2(streams.output, STDOUT_FILENO);
    if (streams.errors >= 0) dup2(streams.errors, STDERR_FILENO);
  }
  // A test runner started with ignored or blocked signals must not hand that on.
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGWINCH})
    signal(sig, SIG_DFL);
  // Ignored signals stay ignored across execve, so this has to follow the reset to defaults above.
  for (int sig : ignored) signal(sig, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};  // crash tests leave no core files behind
  setrlimit(RLIMIT_CORE, &noCore);
  execve(argv[0], argv, envp);
  // Reached only when execve failed. _exit skips the exit handlers and stdio buffers inherited
  // from the test, which would otherwise run or be flushed twice.
  _exit(127);
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Appends what fd has; closes it at its end. False when nothing was read.
bool readInto(int& fd, std::string& into) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<size_t>(n));
    return true;
  }
  // EAGAIN and EINTR only mean nothing could be read now; any other error counts as the end of the
  // stream.
  if (n == 0 || (errno != EAGAIN && errno != EINTR)) closeFd(fd);
  return false;
}

}  // namespace

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The condition is checked before the clock, so it runs at least once even with a time-out of 0.
// With 25 ms and slices of 10, checks come at about 0, 10, 20 and 25 ms.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs, int sliceMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (condition()) return true;
    const int left = millisecondsUntil(deadline);
    if (left == 0) return false;
    poll(nullptr, 0, std::min(left, sliceMs));
  }
}

std::vector<std::string> environmentWith(const ChildEnv& env) {
  std::vector<std::string> out;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    // Names in env are left out whether they are to be replaced or removed; the loop below adds
    // back those with a value, so no overridden name appears twice.
    if (!env.contains(std::string(text.substr(0, text.find('='))))) out.emplace_back(text);
  }
  for (const auto& [name, value] : env) {
    if (value) out.push_back(name + "=" + *value);
  }
  return out;
}

ChildEnv withoutInheritedVpcSettings() {
  ChildEnv env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("VPC_")) env[std::string(entry.substr(0, entry.find('=')))] = std::nullopt;
  }
  return env;
}

pid_t spawnProcess(const std::vector<std::string>& argv, std::vector<std::string> environment,
                   const SpawnStreams& streams, const std::vector<int>& ignoredSignals) {
  // Everything that allocates is done before the fork, as the child may only make
  // async-signal-safe calls.
  std::vector<std::string> argStrings(argv.begin(), argv.end());
  std::vector<char*> args = pointers(argStrings);
  std::vector<char*> envp = pointers(environment);
  const pid_t pid = fork();
  if (pid == 0) execChild(args.data(), envp.data(), streams, ignoredSignals);
  return pid;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildEnv& env, ChildStreams streams) {
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (streams.inputPipe) {
    signal(SIGPIPE, SIG_IGN);  // a program that ends before reading all its input must not end the test
    if (pipe2(in, O_CLOEXEC) != 0) return;
  }
  if (pipe2(out, O_CLOEXEC) != 0) return;
  if (streams.collectErrors && pipe2(err, O_CLOEXEC) != 0) return;
  pid_ = spawnProcess(argv, environmentWith(env), {.input = in[0], .output = out[1], .errors = err[1]});
  // While the test held a copy of a write end, reading would never report the end of the output.
  for (int fd : {in[0], out[1], err[1]}) {
    if (fd >= 0) close(fd);
  }
  inFd_ = in[1];
  outFd_ = out[0];
  errFd_ = err[0];
  for (int fd : {inFd_, outFd_, errFd_}) {
    if (fd >= 0) fcntl(fd, F_SETFL, O_NONBLOCK);
  }
}

ChildProcess::~ChildProcess() {
  if (running()) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  for (int* fd : {&inFd_, &outFd_, &errFd_}) closeFd(*fd);
}

void ChildProcess::reap(bool block) {
  int raw = 0;
  // Once collected, the process id may be reused, so it is not waited for again; an id of -1 would
  // make waitpid take any child.
  if (status_ || pid_ <= 0 || waitpid(pid_, &raw, block ? 0 : WNOHANG) != pid_) return;
  ExitStatus status;
  status.exited = WIFEXITED(raw);
  status.code = status.exited ? WEXITSTATUS(raw) : -1;
  status.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  status_ = status;
}

bool ChildProcess::running() {
  reap(false);
  return pid_ > 0 && !status_;
}

bool ChildProcess::pump(int timeoutMs) {
  // poll skips negative descriptors, so a stream that has ended can stay in the array.
  pollfd fds[] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
  if (outFd_ < 0 && errFd_ < 0) return false;
  if (poll(fds, 2, timeoutMs) <= 0) return false;
  bool got = false;
  // Any event leads to a read, because a hang-up may come without POLLIN and only the read finds
  // the end.
  if (fds[0].revents != 0) got |= readInto(outFd_, output_);
  if (fds[1].revents != 0) got |= readInto(errFd_, errors_);
  return got || outFd_ >= 0 || errFd_ >= 0;
}

int ChildProcess::wait(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // Output is read while waiting, or a program that fills its pipe would never exit. Short slices
  // notice the exit soon even if another process keeps the pipe open; the 2 ms sleep stops a busy
  // loop once both streams are closed.
  while (running() && Clock::now() < deadline) {
    if (!pump(std::min(5, millisecondsUntil(deadline)))) poll(nullptr, 0, 2);
  }
  // What the program wrote just before exiting may still be in the pipes.
  while (pump(0)) {
  }
  return status_ && status_->exited ? status_->code : -1;
}

ExitStatus ChildProcess::finish(int timeoutMs) {
  wait(timeoutMs);
  if (running()) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  while (pump(0)) {
  }
  return status_.value_or(ExitStatus{});
}

const std::string& ChildProcess::output() {
  while (pump(0)) {
  }
  return output_;
}

const std::string& ChildProcess::errors() {
  while (pump(0)) {
  }
  return errors_;
}

std::string ChildProcess::readUntil(std::string_view ending, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // The ending must be the last thing received: if "ready" and "more" arrive together, waiting for
  // "ready" goes on. It is tested before the end of the stream, so a match in the final output
  // still counts, and a failed call takes nothing.
  while (!std::string_view(output_).substr(taken_).ends_with(ending)) {
    if (outFd_ < 0 || Clock::now() >= deadline) return "";
    pump(millisecondsUntil(deadline));
  }
  std::string text = output_.substr(taken_);
  taken_ = output_.size();
  return text;
}

std::string ChildProcess::untaken() { return output().substr(taken_); }

bool ChildProcess::send(std::string_view text, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!text.empty()) {
    if (inFd_ < 0 || Clock::now() >= deadline) return false;
    pollfd fd{inFd_, POLLOUT, 0};
    if (poll(&fd, 1, std::min(5, millisecondsUntil(deadline))) > 0) {
      if (fd.revents & (POLLERR | POLLHUP)) return false;
      const ssize_t n = write(inFd_, text.data(), text.size());
      // A pipe may accept only part: if 6 of 10 bytes go in, the next round offers the other 4.
      if (n > 0) text.remove_prefix(static_cast<size_t>(n));
    }
    // A program blocked on writing its output would not get round to reading its input.
    pump(0);
  }
  return true;
}

void ChildProcess::closeInput() { closeFd(inFd_); }

RunResult runToEnd(const std::vector<std::string>& argv, const ChildEnv& env, int timeoutMs) {
  ChildProcess child(argv, env);
  const int status = child.wait(timeoutMs);
  return {status, child.output()};
}

std::string shellOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

bool onPath(const char* tool) { return !shellOutput(std::string("command -v ") + tool).empty(); }

}  // namespace test
