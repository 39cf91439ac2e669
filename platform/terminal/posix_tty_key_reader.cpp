#include "platform/terminal/tty_key_reader.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace pc {
namespace {

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// In raw mode, without echo or signal keys, for the time of the read only.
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
  readBytesUntilKey();
  if (terminal) tcsetattr(fd_, TCSANOW, &saved);
}

void TtyKeyReader::readBytesUntilKey() {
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
    if (n == 1) {
      decoder_.feed({&byte, 1}, nowMs(), events_);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      decoder_.flush(events_);
      ended_ = true;
    }
    collectKeys();
  }
}

}  // namespace pc
