/*
 * Runs a program as a child process on the headless back end and collects what it left behind.
 * Each run gets its own script, dump and standard error files, which reach the child through VPC_
 * variables and a redirected descriptor. The parent polls until the child ends or its time is up,
 * then reads the results back and deletes all but the script, which stays until removeScript is
 * called.
 */
#include "tests/e2e/faults/support/headless_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A fresh path prefix for the files of one run, unique within the test process.
std::string runFilePrefix(std::string_view program) {
  static std::atomic<int> counter{0};
  // The process id separates test processes running at once, the counter the runs within one: the
  // second run, of browse in process 412, gets "headless_browse_412_1".
  return testing::TempDir() + "headless_" + std::string(program) + "_" + std::to_string(getpid()) + "_" +
         std::to_string(counter++);
}

std::vector<std::string> environmentFor(const std::string& scriptPath, const std::string& dumpPath,
                                        const HeadlessOptions& options) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    // Searching backwards from position 0 can match only at the start, so "VPC_MOUSE=off" is
    // dropped and "MY_VPC_X=1" stays.
    if (std::string_view(*e).rfind("VPC_", 0) != 0) env.emplace_back(*e);
  }
  env.push_back("VPC_DISPLAY=headless");
  env.push_back("VPC_INPUT=" + scriptPath);
  env.push_back("VPC_DUMP=" + dumpPath);
  for (const auto& [name, value] : options.env) env.push_back(name + "=" + value);
  return env;
}

// The result borrows the strings' buffers, so they must stay alive and unchanged until execve; the
// closing null ends the list for it.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Waits for the child up to timeoutMs, then kills it.
int waitOrKill(pid_t pid, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) return status;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends soon; it reaps the child and makes
      // the status report signal 9.
      waitpid(pid, &status, 0);
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

std::string HeadlessRun::describe() const {
  std::ostringstream out;
  if (status.exited) {
    out << "exited with " << status.code;
  } else {
    out << "killed by signal " << status.signal;
  }
  out << "; script " << scriptPath;
  if (!errors.empty()) out << "\nstandard error:\n" << errors.substr(0, 4000);
  return out.str();
}

void HeadlessRun::removeScript() const { unlink(scriptPath.c_str()); }

HeadlessRun runHeadless(std::string_view program, std::string_view script, const HeadlessOptions& options) {
  HeadlessRun run;
  const std::string prefix = runFilePrefix(program);
  run.scriptPath = prefix + ".script";
  const std::string dumpPath = prefix + ".dump";
  const std::string errorPath = prefix + ".stderr";
  // The temporary stream closes at the end of this statement, so the whole script is on disk
  // before the child starts.
  std::ofstream(run.scriptPath, std::ios::binary) << script;
  // A leftover dump under a reused process id would otherwise pass for this run's screen.
  unlink(dumpPath.c_str());

  std::vector<std::string> argStrings{programPath(program)};
  argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
  std::vector<std::string> envStrings = environmentFor(run.scriptPath, dumpPath, options);
  std::vector<char*> argv = pointers(argStrings);
  std::vector<char*> envp = pointers(envStrings);

  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    const int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails; _exit keeps the child from running the test process's exit
    // handlers or flushing its copied buffers.
    _exit(127);
  }
  if (pid < 0) {
    run.errors = "fork failed";
    return run;
  }
  const int status = waitOrKill(pid, options.timeoutMs);
  run.status.exited = WIFEXITED(status);
  // After a death by signal the code is -1, which no expected exit code matches.
  run.status.code = run.status.exited ? WEXITSTATUS(status) : -1;
  run.status.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.errors = readFile(errorPath);
  run.dump = readFile(dumpPath);
  unlink(errorPath.c_str());
  unlink(dumpPath.c_str());
  return run;
}

}  // namespace test
