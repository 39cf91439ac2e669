#include "platform/terminal/tty_key_reader.h"

namespace pc {

int TtyKeyReader::read() {
  if (keys_.empty() && !ended_) readUntilKey();
  if (keys_.empty()) return -1;
  const uint16_t code = keys_.front();
  keys_.pop_front();
  return code;
}

void TtyKeyReader::collectKeys() {
  for (const InputEvent& event : events_) {
    if (event.kind == InputEvent::Key) keys_.push_back(event.key);
  }
}

}  // namespace pc
