#include <algorithm>

#include "platform/terminal/tty_key_reader.h"
#include "platform/web/web_page.h"

namespace pc {

// The page's terminal has no modes to change: its bytes are raw whoever reads them.
// One byte at a time, so that a line read from standard input next gets the rest.
void TtyKeyReader::readUntilKey() {
  while (keys_.empty()) {
    events_.clear();
    char byte = 0;
    const auto now = static_cast<int64_t>(web::nowMs());
    if (web::takeInput(&byte, 1) == 1) {
      decoder_.feed({&byte, 1}, now, events_);
    } else {
      web::waitForInput(decoder_.pending() ? static_cast<int>(std::max<int64_t>(decoder_.deadline() - now, 0)) : -1);
      decoder_.expire(static_cast<int64_t>(web::nowMs()), events_);
    }
    collectKeys();
  }
}

}  // namespace pc
