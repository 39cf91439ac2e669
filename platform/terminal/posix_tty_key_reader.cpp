#include "platform/terminal/tty_key_reader.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <utility>

namespace pc {
namespace {

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The signal a byte raises in line mode (the terminal's own Ctrl-C, Ctrl-\ and
// Ctrl-Z), or 0 when it is a key.
int signalOf(const termios& lineMode, unsigned char byte) {
  if (!(lineMode.c_lflag & ISIG)) return 0;
  const std::pair<int, int> signalKeys[] = {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}};
  for (const auto& [slot, signal] : signalKeys) {
    if (lineMode.c_cc[slot] != _POSIX_VDISABLE && lineMode.c_cc[slot] == byte) return signal;
  }
  return 0;
}

// Raises the signal with the line mode back, so that whatever it does (end the
// program, stop it) leaves the terminal as it was; a program that goes on after it
// reads on in raw mode, and the key itself is gone, as in line mode.
void raiseInLineMode(int fd, const termios& lineMode, int signal) {
  termios raw{};
  tcgetattr(fd, &raw);
  tcsetattr(fd, TCSANOW, &lineMode);
  std::raise(signal);
  tcsetattr(fd, TCSANOW, &raw);
}

}  // namespace

// In raw mode, without echo, for the time of the read only.
void TtyKeyReader::readUntilKey() {
  termios saved{};
  const bool terminal = tcgetattr(fd_, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_iflag &= static_cast<tcflag_t>(~ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &raw);
  }
  readBytesUntilKey(terminal ? &saved : nullptr);
  if (terminal) tcsetattr(fd_, TCSANOW, &saved);
}

void TtyKeyReader::readBytesUntilKey(const termios* lineMode) {
  while (keys_.empty() && !ended_) {
    events_.clear();
    const int64_t now = nowMs();
    const int wait = decoder_.pending() ? static_cast<int>(std::max<int64_t>(decoder_.deadline() - now, 0)) : -1;
    pollfd ready{fd_, POLLIN, 0};
    const int polled = poll(&ready, 1, wait);
    if (polled < 0) continue;  // a signal
    if (polled == 0) {
      decoder_.expire(nowMs(), events_);
      collectKeys();
      continue;
    }
    char byte = 0;
    const ssize_t n = ::read(fd_, &byte, 1);
    const int signal = n == 1 && lineMode ? signalOf(*lineMode, static_cast<unsigned char>(byte)) : 0;
    if (signal != 0) {
      raiseInLineMode(fd_, *lineMode, signal);
    } else if (n == 1) {
      decoder_.feed({&byte, 1}, nowMs(), events_);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      decoder_.flush(events_);
      ended_ = true;
    }
    collectKeys();
  }
}

}  // namespace pc
