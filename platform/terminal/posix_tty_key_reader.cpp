/*
 * Makes one descriptor serve as a terminal port.
 */
#include "platform/terminal/posix_terminal_port.h"
#include "platform/terminal/tty_key_reader.h"

namespace pc {

// Reads and writes share fd, which the port doesn't own.
std::unique_ptr<TerminalPort> keyReaderPort(int fd) { return std::make_unique<PosixTerminalPort>(fd, fd, false); }

}  // namespace pc
