#include "platform/terminal/terminal_input.h"

#include <algorithm>
#include <utility>

namespace pc {

TerminalInput::Result TerminalInput::read(int timeoutMs, std::vector<InputEvent>& events) {
  if (ended_) return Result::Ended;
  const size_t before = events.size();
  const bool metaSeenBefore = decoder_.eightBitMetaSeen();
  const int64_t start = port_->nowMs();
  if (!unread_.empty()) decoder_.feed(std::exchange(unread_, {}), start, events);
  char chunk[kChunkBytes];
  const int chunkBytes = pace_ == Pace::OneKey ? 1 : kChunkBytes;
  int budget = kMaxBytesPerRead;
  int wait = 0;
  for (;;) {
    const int n = port_->read(chunk, chunkBytes, wait);
    const int64_t now = port_->nowMs();
    if (n < 0) {
      decoder_.flush(events);
      ended_ = true;
      return events.size() > before ? Result::Events : Result::Ended;
    }
    if (n > 0) {
      decoder_.feed({chunk, static_cast<size_t>(n)}, now, events);
      budget -= n;
      wait = 0;
      if (pace_ == Pace::OneKey && events.size() > before) return Result::Events;
      if (budget > 0) continue;  // read on until nothing is ready
    } else {
      decoder_.expire(now, events);
    }
    if (events.size() > before) return Result::Events;
    // The first Alt that came as an 8-bit character ends the wait, even when it gave no
    // key (no code page 437 character is U+00F8, Alt-X): the back end may say so.
    if (decoder_.eightBitMetaSeen() != metaSeenBefore) return Result::Nothing;
    if (timeoutMs >= 0 && now - start >= timeoutMs) return Result::Nothing;
    if (port_->redrawPending()) return Result::Nothing;  // the screen must be drawn again first
    wait = timeoutMs < 0 ? -1 : static_cast<int>(start + timeoutMs - now);
    if (decoder_.pending()) {
      const int untilDeadline = static_cast<int>(std::max<int64_t>(decoder_.deadline() - now, 0));
      wait = wait < 0 ? untilDeadline : std::min(wait, untilDeadline);
    }
  }
}

}  // namespace pc
