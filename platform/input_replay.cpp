/*
 * Keeps events in the order they were read and decides when the next may leave. queue appends,
 * next takes from the front, and holds judges the front event alone, so nothing overtakes a held
 * one.
 */
#include "platform/input_replay.h"

namespace pc {
namespace {

bool isTransition(const InputEvent& event) { return event.kind == InputEvent::Pointer && event.pointer.isTransition(); }

}  // namespace

void InputReplay::queue(const std::vector<InputEvent>& events, bool pointerWanted) {
  for (const InputEvent& event : events) {
    if (event.kind == InputEvent::Pointer && !pointerWanted) continue;
    pending_.push_back(event);
    if (isTransition(event)) ++pendingTransitions_;
  }
}

void InputReplay::clear() {
  pending_.clear();
  pendingTransitions_ = 0;
  lastStep_ = Step::None;
  stepTakenIn_ = true;
}

bool InputReplay::holds(const InputEvent& event, bool paced) const {
  // With nine transitions pending the first goes at once; the eight left are paced.
  if (!paced || stepTakenIn_ || pendingTransitions_ > kPacedTransitions) return false;
  return isTransition(event) ? lastStep_ != Step::None : lastStep_ == Step::Transition;
}

std::optional<InputEvent> InputReplay::next(bool paced) {
  if (pending_.empty() || holds(pending_.front(), paced)) return std::nullopt;
  const InputEvent event = pending_.front();
  pending_.pop_front();
  if (event.kind == InputEvent::Pointer) {
    lastStep_ = event.pointer.isTransition() ? Step::Transition : Step::Motion;
    // Keys leave this state alone, so a key handed out does not release a waiting press.
    stepTakenIn_ = false;
  }
  if (isTransition(event)) --pendingTransitions_;
  return event;
}

}  // namespace pc
