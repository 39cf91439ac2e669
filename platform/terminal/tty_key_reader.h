#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/terminal/input_decoder.h"

struct termios;

namespace pc {

// Keys from a terminal when no screen session runs, with the same decoding as in a
// session (extended keys with their scan codes). The terminal is in raw mode only
// for the time of one read. Its signal keys still act as in line mode (Ctrl-C
// interrupts), but the signal is raised with the line mode put back first, so that
// no signal ends the program with the modes changed. Bytes are read one at a time,
// so that nothing after the key is taken from whoever reads the input next.
class TtyKeyReader {
 public:
  explicit TtyKeyReader(int fd) : fd_(fd) {}

  // The next key's BIOS code, or -1 when the input has ended.
  int read();

 private:
  // Reads and decodes until a key has come or the input has ended; the terminal's
  // own (posix_tty_key_reader.cpp) or the page's (web/web_tty_key_reader.cpp).
  void readUntilKey();
  void readBytesUntilKey(const termios* lineMode);  // lineMode: null when fd is no terminal
  void collectKeys();

  int fd_;
  bool ended_ = false;
  InputDecoder decoder_;
  std::vector<InputEvent> events_;
  std::deque<uint16_t> keys_;
};

}  // namespace pc
