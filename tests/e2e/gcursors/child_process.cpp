/*
 * Starts a program with its standard output on a pipe and polls both the pipe and the exit status,
 * so no call here blocks on a silent child. Output gathers in one string that drain() extends, and
 * the exit status is kept once the child has been reaped. The free functions build on this or on a
 * shell.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::optional<std::string>>& env) {
  int pipeFds[2];
  // Without a pipe nothing is started: running() is then false and wait() gives -1.
  if (pipe(pipeFds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    // Both originals are closed, leaving standard output as the child's only write end.
    close(pipeFds[1]);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    for (const auto& [name, value] : env) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails. _exit leaves the parent's exit handlers and buffered output
    // alone.
    _exit(127);
  }
  close(pipeFds[1]);
  outFd_ = pipeFds[0];
  // Lets drain() return when the pipe is empty for the moment.
  fcntl(outFd_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outFd_ >= 0) close(outFd_);
}

void ChildProcess::drain() {
  char buffer[4096];
  for (ssize_t n; outFd_ >= 0 && (n = read(outFd_, buffer, sizeof buffer)) > 0;) output_.append(buffer, n);
}

bool ChildProcess::running() {
  // A child can be reaped once only, so later calls rely on the kept status.
  if (status_ || pid_ <= 0) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return true;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return false;
}

int ChildProcess::wait(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (running() && std::chrono::steady_clock::now() < deadline) {
    // Emptying the pipe on every turn keeps a talkative child from blocking on a full one.
    drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  drain();
  return status_.value_or(-1);
}

const std::string& ChildProcess::output() {
  drain();
  return output_;
}

RunResult runToEnd(const std::vector<std::string>& argv,
                   const std::map<std::string, std::optional<std::string>>& env, int timeoutMs) {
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

// The shell prints nothing for an unknown tool.
bool onPath(const char* tool) { return !shellOutput(std::string("command -v ") + tool).empty(); }
