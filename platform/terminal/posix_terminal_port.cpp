#include "platform/terminal/posix_terminal_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iterator>
#include <utility>

namespace pc {

// A screen session owns the terminal for the program's run; a key session lasts one key
// read of a console program, which may handle signals of its own.
enum class SessionKind : uint8_t { Screen, Keys };

namespace {

// Bytes a signal handler may read while the program replaces them: the program
// writes the idle slot and then flips the index, so a handler always finds a whole one.
class SignalSafeBytes {
 public:
  void set(std::string_view bytes) {
    const int idle = 1 - active_.load();
    slots_[idle].assign(bytes);
    active_.store(idle);
  }
  std::string_view get() const { return slots_[active_.load()]; }

 private:
  std::string slots_[2];
  std::atomic<int> active_{0};
};
static_assert(std::atomic<int>::is_always_lock_free);

// Every signal whose default action ends the program, so that none leaves the terminal
// raw: the keyboard's, the crash signals, and those that other programs, timers and
// resource limits send (ulimit -t sends SIGXCPU); the real-time signals too.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                                  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                                  SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
constexpr size_t kAlternateStackBytes = 64 * 1024;

bool endsTheProgram(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
  return std::find(std::begin(kEndingSignals), std::end(kEndingSignals), signal) != std::end(kEndingSignals);
}

struct Session {
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t redrawRequested = 0;
  volatile sig_atomic_t stopped = 0;  // left for Ctrl-Z and not entered again yet
  int inputFd = -1;
  int outputFd = -1;
  // A byte written here by a handler that asks for a redraw ends a wait for input,
  // even one that began just after the handler ran.
  int wakeRead = -1;
  int wakeWrite = -1;
  termios saved{};
  termios raw{};
  SignalSafeBytes enter;
  SignalSafeBytes leave;
  SignalSafeBytes picture;
  SessionKind kind = SessionKind::Screen;
  sigset_t handled{};  // the signals that end the program, and Ctrl-Z's: blocked while a handler runs
  struct sigaction previous[NSIG] {};
  bool installed[NSIG]{};
};

// Never destroyed: a signal may arrive while static objects are being destroyed.
Session* theSession = nullptr;

Session& session() {
  if (!theSession) {
    theSession = new Session();
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0) {
      theSession->wakeRead = wake[0];
      theSession->wakeWrite = wake[1];
    }
  }
  return *theSession;
}

void requestRedraw(Session& s) {
  s.redrawRequested = 1;
  if (s.wakeWrite >= 0) {
    const ssize_t ignored = ::write(s.wakeWrite, "", 1);
    (void)ignored;  // a full pipe already wakes the reader
  }
}

void drainWakeUps(const Session& s) {
  char bytes[64];
  while (::read(s.wakeRead, bytes, sizeof bytes) > 0) {
  }
}

// Uses only write(2) and poll(2), so that signal handlers can call it.
void writeFully(int fd, std::string_view bytes) {
  size_t done = 0;
  int waits = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waits++ < 20) {
      pollfd ready{fd, POLLOUT, 0};
      poll(&ready, 1, 100);
      continue;
    }
    return;
  }
}

void leaveTerminal(Session& s, bool withPicture) {
  writeFully(s.outputFd, s.leave.get());
  if (withPicture) writeFully(s.outputFd, s.picture.get());
  tcsetattr(s.inputFd, TCSANOW, &s.saved);
}

void enterTerminal(Session& s) {
  tcsetattr(s.inputFd, TCSANOW, &s.raw);
  writeFully(s.outputFd, s.enter.get());
}

void setDefaultAction(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

struct sigaction sessionAction(const Session& s, int signal);

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  if (theSession && theSession->active) {
    theSession->active = 0;
    leaveTerminal(*theSession, true);
  }
  // The default action ends the program once this handler returns (at once for a
  // fault, which happens again).
  setDefaultAction(signal);
  raise(signal);
  errno = savedErrno;
}

void enterAgain(Session& s) {
  s.stopped = 0;
  enterTerminal(s);
  requestRedraw(s);
}

void onStop(int) {
  const int savedErrno = errno;
  if (theSession && theSession->active) {
    leaveTerminal(*theSession, false);
    theSession->stopped = 1;
  }
  setDefaultAction(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stops here; SIGCONT enters the terminal again
  // An orphaned process group cannot stop: the kernel discarded the stop, enter again now.
  if (theSession && theSession->active && theSession->stopped) enterAgain(*theSession);
  if (theSession) {
    const struct sigaction again = sessionAction(*theSession, SIGTSTP);
    sigaction(SIGTSTP, &again, nullptr);
  }
  errno = savedErrno;
}

// After a Ctrl-Z the screen was left, so it is entered again. After a stop this
// program did not see coming (SIGSTOP), or a SIGCONT without any stop, the screen is
// still entered: entering it twice would save the cursor a second time, so only the
// modes the shell may have changed are set again, and everything is redrawn.
void onContinue(int) {
  const int savedErrno = errno;
  if (theSession && theSession->active) {
    if (theSession->stopped) {
      enterAgain(*theSession);
    } else {
      tcsetattr(theSession->inputFd, TCSANOW, &theSession->raw);
      requestRedraw(*theSession);
    }
  }
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  if (theSession) requestRedraw(*theSession);
  errno = savedErrno;
}

void (*handlerFor(int signal))(int) {
  switch (signal) {
    case SIGTSTP: return onStop;
    case SIGCONT: return onContinue;
    case SIGWINCH: return onResize;
    default: return onEndingSignal;
  }
}

// The signals a session handles: all that would end the program, the stop and the
// continue; a screen session also redraws on a resize.
bool handles(SessionKind kind, int signal) {
  if (signal == SIGWINCH) return kind == SessionKind::Screen;
  return signal == SIGTSTP || signal == SIGCONT || endsTheProgram(signal);
}

// A signal the shell has us ignore (nohup, a background job) stays ignored. A screen
// session takes every other one; a key session leaves a console program's own handlers.
bool takesOver(SessionKind kind, const struct sigaction& current) {
  if (current.sa_flags & SA_SIGINFO) return kind == SessionKind::Screen;
  if (current.sa_handler == SIG_IGN) return false;
  return kind == SessionKind::Screen || current.sa_handler == SIG_DFL;
}

// A handler for a stack overflow needs a stack of its own; keep one already set up.
void ensureAlternateStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  static char* const memory = new char[kAlternateStackBytes];
  stack_t stack{};
  stack.ss_sp = memory;
  stack.ss_size = kAlternateStackBytes;
  sigaltstack(&stack, nullptr);
}

// While one handler runs, the others wait: the terminal is left or entered once.
struct sigaction sessionAction(const Session& s, int signal) {
  struct sigaction action {};
  action.sa_handler = handlerFor(signal);
  action.sa_mask = s.handled;
  // A crash may come of a stack that has overflowed: the handler has a stack of its own.
  action.sa_flags = endsTheProgram(signal) ? SA_ONSTACK : SA_RESTART;
  return action;
}

void installHandlers(Session& s) {
  ensureAlternateStack();
  sigemptyset(&s.handled);
  for (int signal = 1; signal < NSIG; ++signal)
    if (signal == SIGTSTP || endsTheProgram(signal)) sigaddset(&s.handled, signal);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction current {};
    if (!handles(s.kind, signal) || sigaction(signal, nullptr, &current) != 0 || !takesOver(s.kind, current)) continue;
    const struct sigaction action = sessionAction(s, signal);
    s.installed[signal] = sigaction(signal, &action, &s.previous[signal]) == 0;
  }
}

void removeHandlers(Session& s) {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (s.installed[signal]) sigaction(signal, &s.previous[signal], nullptr);
    s.installed[signal] = false;
  }
}

// Raw input (each byte as it comes, no echo, no translation, no flow control) and
// output as sent; Ctrl-C, Ctrl-Z and Ctrl-\ still raise their signals.
termios rawModes(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON));
  raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | IEXTEN));
  raw.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Raw input with the signal keys off too, so that no signal ends the program while the
// modes are changed; output as the shell had it.
termios keyModes(const termios& saved) {
  termios keys = rawModes(saved);
  keys.c_lflag &= static_cast<tcflag_t>(~ISIG);
  keys.c_oflag = saved.c_oflag;
  return keys;
}

}  // namespace

std::unique_ptr<PosixTerminalPort> PosixTerminalPort::forStandardStreams() {
  const char* device = ttyname(STDOUT_FILENO);
  const int output = device ? open(device, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (output < 0) return std::make_unique<PosixTerminalPort>(STDIN_FILENO, STDOUT_FILENO, false);
  return std::make_unique<PosixTerminalPort>(STDIN_FILENO, output, true);
}

std::unique_ptr<PosixTerminalPort> PosixTerminalPort::forControllingTerminal() {
  const int input = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (input < 0) return nullptr;
  const int output = open("/dev/tty", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (output < 0) {
    close(input);
    return nullptr;
  }
  auto port = std::make_unique<PosixTerminalPort>(input, output, true);
  port->ownsInput_ = true;
  return port;
}

PosixTerminalPort::PosixTerminalPort(int inputFd, int outputFd, bool ownsOutput)
    : inputFd_(inputFd), outputFd_(outputFd), ownsOutput_(ownsOutput) {}

PosixTerminalPort::~PosixTerminalPort() {
  if (inKeyMode_) endKeyMode();
  endSession();
  if (ownsOutput_) close(outputFd_);
  if (ownsInput_) close(inputFd_);
}

int64_t PosixTerminalPort::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TerminalSize PosixTerminalPort::size() const {
  winsize window{};
  if (ioctl(outputFd_, TIOCGWINSZ, &window) != 0) return {};
  return {window.ws_col, window.ws_row, window.ws_xpixel, window.ws_ypixel};
}

int PosixTerminalPort::read(char* buffer, int capacity, int timeoutMs) {
  if (!heldInput_.empty()) {
    const size_t n = std::min(heldInput_.size(), static_cast<size_t>(capacity));
    std::memcpy(buffer, heldInput_.data(), n);
    heldInput_.erase(0, n);
    return static_cast<int>(n);
  }
  if (inputEnded_) return -1;
  const int wakeFd = theSession ? theSession->wakeRead : -1;
  pollfd ready[2] = {{inputFd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  const int polled = poll(ready, wakeFd >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
  if (wakeFd >= 0 && ready[1].revents) drainWakeUps(*theSession);
  if (polled <= 0 || !ready[0].revents) return 0;  // nothing, a signal, or a redraw request
  if (ready[0].revents & POLLNVAL) {
    inputEnded_ = true;
    return -1;
  }
  const ssize_t n = ::read(inputFd_, buffer, static_cast<size_t>(capacity));
  if (n > 0) return inKeyMode_ ? actOnSignalKeys(buffer, static_cast<int>(n)) : static_cast<int>(n);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  inputEnded_ = true;  // end of file, or EIO after a hang-up
  return -1;
}

void PosixTerminalPort::holdReadyInput() {
  char chunk[4096];
  const ssize_t n = ::read(inputFd_, chunk, sizeof chunk);
  if (n > 0) {
    heldInput_.append(chunk, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    inputEnded_ = true;
  }
}

bool PosixTerminalPort::write(std::string_view bytes) {
  size_t done = 0;
  int stalledMs = 0;
  constexpr int kWaitStepMs = 100;
  while (done < bytes.size()) {
    const ssize_t n = ::write(outputFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      stalledMs = 0;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (stalledMs >= kMaxStallMs) return false;
    // The terminal is slow: wait for it, and keep what is typed meanwhile.
    pollfd ready[2] = {{outputFd_, POLLOUT, 0}, {inputFd_, POLLIN, 0}};
    const bool listen = !inputEnded_ && heldInput_.size() < kMaxHeldInput;
    if (poll(ready, listen ? 2 : 1, kWaitStepMs) == 0) stalledMs += kWaitStepMs;
    if (listen && (ready[1].revents & (POLLIN | POLLHUP | POLLERR))) holdReadyInput();
  }
  return true;
}

bool PosixTerminalPort::beginKeyMode() {
  if (tcgetattr(inputFd_, &keyModeSaved_) != 0) return false;
  inKeyMode_ = true;
  const termios keys = keyModes(keyModeSaved_);
  if (theSession && theSession->active) {
    tcsetattr(inputFd_, TCSANOW, &keys);  // within a screen session, whose handlers stay
    return true;
  }
  prepare({});
  enterSession(SessionKind::Keys, keyModeSaved_, keys);
  return true;
}

void PosixTerminalPort::endKeyMode() {
  inKeyMode_ = false;
  if (!leaveSession(SessionKind::Keys)) tcsetattr(inputFd_, TCSANOW, &keyModeSaved_);
}

// The signal a byte raises in line mode (the terminal's own Ctrl-C, Ctrl-\ and Ctrl-Z),
// raised with the line mode back, so that whatever it does (end the program, stop it)
// leaves the terminal as it was; the byte itself is gone, as in line mode.
int PosixTerminalPort::actOnSignalKeys(char* buffer, int count) {
  if (!(keyModeSaved_.c_lflag & ISIG)) return count;
  const std::pair<int, int> signalKeys[] = {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}};
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(buffer[i]);
    int raised = 0;
    for (const auto& [slot, signal] : signalKeys)
      if (keyModeSaved_.c_cc[slot] != _POSIX_VDISABLE && keyModeSaved_.c_cc[slot] == byte) raised = signal;
    if (raised == 0) {
      buffer[kept++] = buffer[i];
      continue;
    }
    termios raw{};
    tcgetattr(inputFd_, &raw);
    tcsetattr(inputFd_, TCSANOW, &keyModeSaved_);
    std::raise(raised);
    tcsetattr(inputFd_, TCSANOW, &raw);
  }
  return kept;
}

void PosixTerminalPort::beginSession(const SessionBytes& bytes) {
  if (theSession && theSession->active) return;
  prepare(bytes);
  termios saved{};
  if (tcgetattr(inputFd_, &saved) != 0) return;
  enterSession(SessionKind::Screen, saved, rawModes(saved));
}

void PosixTerminalPort::enterSession(SessionKind kind, const termios& saved, const termios& raw) {
  Session& s = session();
  s.kind = kind;
  s.inputFd = inputFd_;
  s.outputFd = outputFd_;
  s.saved = saved;
  s.raw = raw;
  s.redrawRequested = 0;
  s.stopped = 0;
  installHandlers(s);
  s.active = 1;
  enterTerminal(s);
}

void PosixTerminalPort::prepare(const SessionBytes& bytes) {
  Session& s = session();
  s.enter.set(bytes.enter);
  s.leave.set(bytes.leave);
  s.picture.set(bytes.picture);
}

void PosixTerminalPort::endSession() { leaveSession(SessionKind::Screen); }

// The session ends with its signals held, so that one arriving meanwhile acts only
// once the terminal is as it was, never on a terminal left halfway.
bool PosixTerminalPort::leaveSession(SessionKind kind) {
  if (!theSession || !theSession->active || theSession->kind != kind || theSession->outputFd != outputFd_) return false;
  Session& s = *theSession;
  sigset_t previousMask;
  sigprocmask(SIG_BLOCK, &s.handled, &previousMask);
  s.active = 0;
  write(s.leave.get());
  write(s.picture.get());
  tcsetattr(inputFd_, TCSADRAIN, &s.saved);
  removeHandlers(s);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  return true;
}

bool PosixTerminalPort::redrawPending() const { return theSession && theSession->redrawRequested; }

bool PosixTerminalPort::takeRedrawRequest() {
  if (!theSession || !theSession->redrawRequested) return false;
  theSession->redrawRequested = 0;
  return true;
}

}  // namespace pc
