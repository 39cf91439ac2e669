/*
 * Runs a program on the slave end of a pty and joins the master end to the emulator. Input methods
 * queue bytes in toProgram_, and what a full pty refuses waits there for a later attempt. pump()
 * is the basic cycle: send queued input, feed output to the emulator, return the emulator's
 * answers and collect the child if it has ended. waitFor() repeats it until a predicate holds, and
 * the other waits for a condition are predicates on top of it. start() comes first and works once
 * per object.
 */
#include "tests/support/terminal/vterm_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/text/text_format.h"

namespace test {
namespace {

using Clock = VtermTerminal::Clock;

int millisecondsSince(Clock::time_point t) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// The child's environment: ours without the settings that would leak into the test
// (VPC_ ones, LINES and COLUMNS, which would override the pty size, the locale and
// NO_COLOR), in a UTF-8 locale as libvterm is a UTF-8 terminal.
std::vector<std::string> childEnvironment(const VtermTerminal::Options& options) {
  ChildEnv env = withoutInheritedVpcSettings();
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // LC_ variables take precedence over LANG, so one left in place would defeat the locale set
    // below.
    if (entry.starts_with("LC_")) env[std::string(entry.substr(0, entry.find('=')))] = std::nullopt;
  }
  env["LINES"] = std::nullopt;
  env["COLUMNS"] = std::nullopt;
  env["NO_COLOR"] = std::nullopt;
  env["LANG"] = "C.UTF-8";
  env["TERM"] = options.term;
  // Applied last, so a test can override anything set above, TERM and LANG included.
  for (const auto& [name, value] : options.env) env[name] = value;
  return environmentWith(env);
}

std::chrono::microseconds microseconds(const timeval& t) {
  return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
}

}  // namespace

std::string programPath(std::string_view name) {
  // A name with a slash is already a path and is kept; "keyecho" is looked up in PCSUITE_BIN_DIR.
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return std::string(PCSUITE_BIN_DIR) + "/" + std::string(name);
}

VtermTerminal::VtermTerminal() = default;

VtermTerminal::~VtermTerminal() {
  // The child is collected before the descriptors close, as reap() still reads its last output
  // from the master.
  if (running()) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool VtermTerminal::start(const std::string& path, const std::vector<std::string>& args) {
  return start(path, args, Options());
}

bool VtermTerminal::start(const std::string& path, const std::vector<std::string>& args, const Options& options) {
  if (started_) {
    error_ = "start: this terminal was already started";
    return false;
  }
  // Set before anything can fail, so a failed start can't be repeated on the same object either.
  started_ = true;
  hoverReports_ = options.hoverReports;
  // Only the emulator is resized here; the pty gets its size when it is opened below.
  VtermScreen::resize(options.columns, options.rows);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    error_ = std::string("openpty: ") + std::strerror(errno);
    return false;
  }
  // Keeps these descriptors out of executed programs. A master inherited by one would hold the pty
  // open after hangUp().
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);

  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());

  startTime_ = Clock::now();
  lastOutput_ = startTime_;
  pid_ = spawnProcess(argv, childEnvironment(options), {.terminal = slave_}, options.ignoredSignals);
  if (pid_ < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  // Only the master is non-blocking: the slave's file status is shared with the child.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

bool VtermTerminal::startAndSettle(const std::string& program, const std::vector<std::string>& args) {
  // Output alone could come before the program has set up the terminal; echo being off as well
  // shows that it has changed the modes.
  return start(programPath(program), args) && waitFor([&] { return bytesReceived_ > 0 && !modes().echo; }) &&
         waitSettled();
}

TerminalModes VtermTerminal::modes() const {
  TerminalModes out;
  termios t{};
  // On Linux either end reports the same settings, so the master serves when the slave is not
  // open. On failure the default TerminalModes are returned.
  if (tcgetattr(slave_ >= 0 ? slave_ : master_, &t) != 0) return out;
  out.echo = t.c_lflag & ECHO;
  out.canonical = t.c_lflag & ICANON;
  out.signals = t.c_lflag & ISIG;
  return out;
}

std::string VtermTerminal::describe() const {
  std::ostringstream out;
  if (!error_.empty()) out << "error: " << error_ << ", ";
  out << bytesReceived_ << " bytes received";
  if (reaped_ && status_.exited) out << ", exited with " << status_.code;
  if (reaped_ && !status_.exited) out << ", killed by signal " << status_.signal;
  out << ", " << VtermScreen::describe();
  return out.str();
}

std::chrono::microseconds VtermTerminal::cpuTime() const {
  // A collected child has no /proc entry any more, so the total that wait4 gave reap() is used.
  if (reaped_) return endCpuTime_;
  if (pid_ <= 0) return std::chrono::microseconds(0);
  // The first field is the time spent on a processor, in nanoseconds.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  long long nanoseconds = 0;
  // If the file can't be read the value stays 0. The division rounds down: 1500 ns count as 1
  // microsecond.
  schedstat >> nanoseconds;
  return std::chrono::microseconds(nanoseconds / 1000);
}

void VtermTerminal::pressKey(VTermKey key, VTermModifier mod) { send(keyBytes(key, mod)); }

void VtermTerminal::repeatKey(VTermKey key, int times, VTermModifier mod) {
  for (int i = 0; i < times; ++i) pressKey(key, mod);
}

void VtermTerminal::pressFunctionKey(int n, VTermModifier mod) {
  pressKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), mod);
}

void VtermTerminal::typeChar(char32_t c, VTermModifier mod) { send(charBytes(c, mod)); }

void VtermTerminal::typeText(std::string_view utf8) {
  while (!utf8.empty()) typeChar(takeUtf8(utf8));
}

void VtermTerminal::mouseMove(int column, int row, VTermModifier mod) {
  // Encoded even when nothing is sent, since this also moves libvterm's own pointer, whose cell
  // the next button report carries.
  const std::string bytes = mouseMoveBytes(column, row, mod);
  if (hoverReports_ || buttonsHeld_ > 0) send(bytes);
}

void VtermTerminal::mouseButton(MouseButton button, bool pressed, VTermModifier mod) {
  send(mouseButtonBytes(button, pressed, mod));
  // Kept at 0 or above, so that a release without a press doesn't cancel the next press and hide
  // the moves of its drag.
  buttonsHeld_ = std::max(buttonsHeld_ + (pressed ? 1 : -1), 0);
}

void VtermTerminal::click(int column, int row, MouseButton button) {
  // The move comes first because a button report carries the pointer's current cell, not one of
  // its own.
  mouseMove(column, row);
  mouseButton(button, true);
  mouseButton(button, false);
}

void VtermTerminal::pressKeyAndSettle(VTermKey key, VTermModifier mod, int times) {
  repeatKey(key, times, mod);
  waitSettled();
}

void VtermTerminal::typeCharAndSettle(char32_t c, VTermModifier mod) {
  typeChar(c, mod);
  waitSettled();
}

void VtermTerminal::clickAndSettle(int column, int row) {
  click(column, row);
  waitSettled();
}

void VtermTerminal::sendRaw(std::string_view bytes) { send(std::string(bytes)); }

void VtermTerminal::send(const std::string& bytes) {
  // New bytes go behind those still waiting, which keeps the input in order when the pty was full.
  toProgram_ += bytes;
  flushToProgram();
}

void VtermTerminal::resize(int columns, int rows) {
  // The emulator changes first: TIOCSWINSZ signals the program, and what it then draws for the new
  // size must meet a screen of that size.
  VtermScreen::resize(columns, rows);
  if (master_ < 0) return;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void VtermTerminal::sendSignal(int signal) {
  if (running()) kill(pid_, signal);
}

void VtermTerminal::hangUp() {
  if (master_ < 0) return;
  // Closing the master hangs up the terminal for the program. The -1 then tells the other methods
  // that the pty is gone, and unsent input is dropped.
  close(master_);
  master_ = -1;
  toProgram_.clear();
}

void VtermTerminal::holdInput(bool hold) {
  holdingInput_ = hold;
  // Does nothing when the hold begins; when it ends, the input queued meanwhile goes out at once.
  flushToProgram();
}

void VtermTerminal::flushToProgram() {
  if (holdingInput_) return;
  if (master_ < 0) {
    toProgram_.clear();
    return;
  }
  while (!toProgram_.empty()) {
    // The :: selects the system call, as the inherited write() feeds the emulator. A write may be
    // partial: if 200 of 500 bytes are accepted, 300 stay queued.
    const ssize_t n = ::write(master_, toProgram_.data(), toProgram_.size());
    if (n > 0) {
      toProgram_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // full (EAGAIN): the rest goes on the next pump
    }
  }
}

void VtermTerminal::readAvailable() {
  if (master_ < 0) return;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      bytesReceived_ += static_cast<uint64_t>(n);
      lastOutput_ = Clock::now();
      write(std::string_view(buffer, static_cast<size_t>(n)));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // Either the pty is drained for now (EAGAIN) or its other end is closed; reap() finds out
      // whether the program has ended.
      break;
    }
  }
  send(takeAnswers());  // to the program's questions
}

void VtermTerminal::reap(bool wait) {
  if (pid_ <= 0 || reaped_) return;
  int status = 0;
  rusage usage{};
  pid_t r;
  do {
    r = wait4(pid_, &status, wait ? 0 : WNOHANG, &usage);
  } while (r < 0 && errno == EINTR);
  // 0 means that the child is still running and -1 that the wait failed; in both cases nothing is
  // recorded.
  if (r != pid_) return;
  reaped_ = true;
  endCpuTime_ = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
  status_.exited = WIFEXITED(status);
  status_.code = status_.exited ? WEXITSTATUS(status) : -1;
  status_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  readAvailable();  // what it wrote last is still in the pty
}

void VtermTerminal::pump(int timeoutMs) {
  if (!started_) return;
  flushToProgram();
  if (master_ >= 0) {
    // POLLOUT is asked for only while input is queued, since a writable pty would otherwise end
    // the poll at once. It leads to readAvailable() too, whose closing send() pushes the queue on.
    pollfd fd{master_, static_cast<short>(POLLIN | (toProgram_.empty() ? 0 : POLLOUT)), 0};
    if (poll(&fd, 1, timeoutMs) > 0) readAvailable();
  } else if (timeoutMs > 0) {
    // With the pty gone this is a plain sleep, which keeps the loop in waitFor() from spinning.
    poll(nullptr, 0, timeoutMs);
  }
  reap(false);
}

bool VtermTerminal::waitFor(const std::function<bool()>& predicate, int timeoutMs) {
  // Short polls, so that an ended program is noticed while no output comes.
  constexpr int kSliceMs = 10;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // Takes in output that is already there before the first check. As the predicate is tested
  // before the deadline, a timeout of 0 still gives it one chance.
  pump(0);
  for (;;) {
    if (predicate()) return true;
    const int left = millisecondsUntil(deadline);
    if (left == 0) return false;
    pump(std::min(left, kSliceMs));
  }
}

bool VtermTerminal::waitForText(std::string_view utf8, int timeoutMs) {
  return waitFor([&] { return contains(utf8); }, timeoutMs);
}

bool VtermTerminal::waitSettled(int quietMs, int timeoutMs) {
  const auto from = Clock::now();
  // Quiet is counted from the call or the last output, whichever is later, so a program silent for
  // long still gets quietMs to react to input just sent.
  const auto quietFor = [&] { return millisecondsSince(std::max(from, lastOutput_)); };
  return waitFor([&] { return quietFor() >= quietMs; }, timeoutMs);
}

bool VtermTerminal::waitIdle(int quietMs, int timeoutMs) {
  auto quietSince = Clock::now();
  long long scheduled = scheduledNanoseconds();
  return waitFor(
      [&] {
        if (reaped_) return true;
        const long long now = scheduledNanoseconds();
        // Silence alone doesn't count as idle: processor time used, new output, input not yet sent
        // or input the program has not read each restart the quiet period. A program computing
        // without output is thus waited for.
        if (now != scheduled || lastOutput_ > quietSince || !toProgram_.empty() || unreadInput() > 0) {
          scheduled = now;
          quietSince = Clock::now();
          return false;
        }
        return millisecondsSince(quietSince) >= quietMs;
      },
      timeoutMs);
}

// The first two fields are the time spent on a processor and waiting on a run queue.
long long VtermTerminal::scheduledNanoseconds() const {
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  long long running = 0;
  long long waiting = 0;
  schedstat >> running >> waiting;
  return running + waiting;
}

int VtermTerminal::unreadInput() const {
  int count = 0;
  // A failure counts as no input, which leaves waitIdle() to its other signs.
  if (slave_ < 0 || ioctl(slave_, FIONREAD, &count) != 0) return 0;
  return count;
}

bool VtermTerminal::waitExit(int timeoutMs) {
  return waitFor([&] { return reaped_; }, timeoutMs);
}

int VtermTerminal::unreadOutput() const {
  int count = 0;
  if (master_ < 0 || ioctl(master_, FIONREAD, &count) != 0) return 0;
  return count;
}

void VtermTerminal::waitWithoutReading(int ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  // Output piles up in the pty while input still goes out. With input queued the waits are at most
  // 10 ms, to retry soon; otherwise one sleep covers the rest, and the loop resumes it if a signal
  // cuts it short.
  for (int left = ms; left > 0; left = millisecondsUntil(deadline)) {
    flushToProgram();
    if (master_ >= 0 && !toProgram_.empty()) {
      pollfd fd{master_, POLLOUT, 0};
      poll(&fd, 1, std::min(left, 10));
    } else {
      poll(nullptr, 0, left);
    }
  }
}

}  // namespace test
