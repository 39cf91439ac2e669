#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// Keys from a terminal when no screen session runs, with the same decoding as in a
// session (extended keys with their scan codes). The terminal is in key mode only for
// the time of one read. Its signal keys still act as in line mode (Ctrl-C interrupts),
// but the signal is raised with the modes put back first, so that no signal ends the
// program with the modes changed; one sent from outside (a kill, a logout, a stop) finds
// them put back as well. Bytes are read one at a time, so that nothing after the key is
// taken from whoever reads the input next.
class TtyKeyReader {
 public:
  explicit TtyKeyReader(int fd);

  // The next key's BIOS code, or -1 when the input has ended.
  int read();

 private:
  std::unique_ptr<TerminalPort> port_;
  TerminalInput input_;
  bool ended_ = false;
  std::vector<InputEvent> events_;
  std::deque<uint16_t> keys_;
};

// The port a key reader reads fd through: the terminal's own (posix_tty_key_reader.cpp)
// or the page's (web/web_tty_key_reader.cpp).
std::unique_ptr<TerminalPort> keyReaderPort(int fd);

}  // namespace pc
