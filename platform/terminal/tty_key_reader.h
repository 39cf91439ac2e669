#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/terminal/posix_terminal_port.h"
#include "platform/terminal/terminal_input.h"

namespace pc {

// Keys from a terminal when no screen session runs, with the same decoding as in a
// session (extended keys with their scan codes). The terminal is in raw mode only
// for the time of one read, and without signal keys: Ctrl-C is a key then, so no
// signal can end the program while the modes are changed. Bytes are read one at a
// time, so that nothing after the key is taken from whoever reads the input next.
class TtyKeyReader {
 public:
  explicit TtyKeyReader(int fd) : port_(fd, fd, false), input_(port_, TerminalInput::Pace::OneKey) {}

  // The next key's BIOS code, or -1 when the input has ended.
  int read();

 private:
  PosixTerminalPort port_;
  TerminalInput input_;
  bool ended_ = false;
  std::vector<InputEvent> events_;
  std::deque<uint16_t> keys_;
};

}  // namespace pc
