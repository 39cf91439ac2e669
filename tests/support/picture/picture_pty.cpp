/*
 * Runs a program on a pseudo-terminal and plays the terminal's part from the master side. Output
 * is taken in through readSome, which records it, feeds it to the PictureScreen and answers the
 * program's query; waitFor, settle and waitExit all call it in a loop. Nothing is read between
 * those calls, so output() and picture() show the state as of the last one.
 */
#include "tests/support/picture/picture_pty.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "tests/support/process/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

PicturePty::PicturePty(const std::string& program, const Options& options)
    : reply_(options.reply),
      screen_(std::make_unique<test::PictureScreen>(options.columns * kCellWidth, options.rows * kCellHeight,
                                                    kCellWidth, kCellHeight)) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_xpixel = static_cast<unsigned short>(options.columns * kCellWidth);
  size.ws_ypixel = static_cast<unsigned short>(options.rows * kCellHeight);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
  test::ChildEnv env = test::withoutInheritedVpcSettings();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) env[name] = std::nullopt;
  env["TERM"] = "xterm-256color";
  // The caller's settings come last, so they win over TERM and the removed display variables.
  for (const auto& [name, value] : options.env) env[name] = value;
  pid_ = test::spawnProcess({program}, test::environmentWith(env), {.terminal = slave});
  // Only the program keeps the slave side open, so reads from the master fail once it has ended
  // instead of waiting for more output.
  close(slave);
}

PicturePty::~PicturePty() {
  // A negative status_ means the program has not been reaped. After waitExit has reaped it, its
  // pid may belong to another process and must not be killed.
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PicturePty::send(const std::string& bytes) {
  // A write may take only part of the bytes, so the rest is sent in further rounds; an error drops
  // what is left.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

bool PicturePty::readSome(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return false;
  char buffer[65536];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  output_.append(buffer, static_cast<size_t>(n));
  lastOutput_ = Clock::now();
  screen_->feed({buffer, static_cast<size_t>(n)});
  // The whole output is searched, not just this read, because the query may be split between two
  // reads. answered_ keeps the reply from being sent again on each later read.
  if (!answered_ && output_.find("\x1b[c") != std::string::npos) {
    answered_ = true;
    send(reply_);
  }
  return true;
}

bool PicturePty::waitFor(const std::function<bool()>& predicate, int timeoutMs) {
  const Clock::time_point start = Clock::now();
  while (!predicate()) {
    const int left = timeoutMs - msSince(start);
    if (left <= 0) return false;
    readSome(left);
  }
  return true;
}

void PicturePty::settle(int quietMs) {
  while (readSome(quietMs)) {
  }
}

int PicturePty::waitExit(int timeoutMs) {
  const Clock::time_point start = Clock::now();
  while (status_ < 0 && msSince(start) < timeoutMs) {
    // Reading while waiting keeps the program from blocking on a full terminal buffer, in which
    // case it would never exit.
    readSome(10);
    int status = 0;
    // An end by a signal gives 128, whichever signal it was.
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  while (status_ >= 0 && readSome(0)) {
  }  // what the program wrote last
  return status_;
}
