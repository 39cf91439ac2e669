/*
 * Spends the delay in input reads, each waiting at most the time left, so arriving input doesn't
 * shorten it.
 */
#include "platform/backend.h"

namespace pc {

InputStatus Backend::delay(unsigned ms, std::vector<InputEvent>& events) {
  const int64_t end = nowMs() + ms;
  InputStatus status = InputStatus::Open;
  for (int64_t now = nowMs(); now < end && status == InputStatus::Open; now = nowMs())
    status = readInput(static_cast<int>(end - now), events);
  return status;
}

}  // namespace pc
