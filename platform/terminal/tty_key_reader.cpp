/*
 * Gives out one key code per call from a queue, which is refilled from the terminal when empty.
 */
#include "platform/terminal/tty_key_reader.h"

#include "platform/terminal/terminal_capabilities.h"

namespace pc {

TtyKeyReader::TtyKeyReader(int fd)
    : port_(keyReaderPort(fd)),
      input_(*port_, TerminalInput::Pace::OneKey, 80, 25,
             KeyStrings(TerminalCapabilities::fromTerminfo(fd).keyStrings)) {}

int TtyKeyReader::read() {
  while (keys_.empty() && !ended_) {
    const bool keyMode = port_->beginKeyMode();
    events_.clear();
    // Waits without limit; if only other events came, the queue stays empty and the loop reads
    // again.
    ended_ = input_.read(-1, events_) == TerminalInput::Result::Ended;
    for (const InputEvent& event : events_)
      if (event.kind == InputEvent::Key) keys_.push_back(event.key);
    if (keyMode) port_->endKeyMode();
  }
  if (keys_.empty()) return -1;
  const uint16_t code = keys_.front();
  keys_.pop_front();
  return code;
}

}  // namespace pc
