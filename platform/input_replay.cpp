#include "platform/input_replay.h"

namespace pc {

void InputReplay::queue(const std::vector<InputEvent>& events, bool pointerWanted) {
  for (const InputEvent& event : events) {
    if (event.kind == InputEvent::Pointer && !pointerWanted) continue;
    if (pending_.size() < kCapacity) pending_.push_back(event);
  }
}

void InputReplay::clear() {
  pending_.clear();
  lastStep_ = Step::None;
  stepSeen_ = true;
  stepMs_ = 0;
}

bool InputReplay::holds(const InputEvent& event, int64_t nowMs, bool paced) const {
  const bool transition = event.kind == InputEvent::Pointer && event.pointer.isTransition();
  const bool behindStep = transition ? lastStep_ != Step::None : lastStep_ == Step::Transition;
  if (!behindStep || !paced) return false;
  return !stepSeen_ || nowMs - stepMs_ < kStepMs;
}

std::optional<InputEvent> InputReplay::next(int64_t nowMs, bool paced) {
  if (pending_.empty() || holds(pending_.front(), nowMs, paced)) return std::nullopt;
  const InputEvent event = pending_.front();
  pending_.pop_front();
  if (event.kind == InputEvent::Pointer) {
    lastStep_ = event.pointer.isTransition() ? Step::Transition : Step::Motion;
    stepSeen_ = false;
    stepMs_ = nowMs;
  }
  return event;
}

}  // namespace pc
