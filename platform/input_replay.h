#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/input_event.h"

namespace pc {

// Input read from a back end, handed to the program in order and as at a hand's pace,
// however much of it arrived in one read: a button transition waits until the motions
// before it were taken in, and once handed out holds back everything after it until it
// was taken in. Taken in means the program went idle on it: it polled its input and
// found nothing new for a run of queries, as when it would wait for the next input. A
// hand moves on once the screen has settled; so does the replay, whatever the speed
// of the program, since the step it acts on stays until it has acted.
// Keys and motions wait only behind a transition; motions in a row go out together.
// Only the last kPacedTransitions transitions are paced: a flood of them goes to the
// driver at once, whose counters and position keep it as a real driver keeps what
// happens between two polls, so that no flood holds back the keys behind it.
class InputReplay {
 public:
  static constexpr size_t kPacedTransitions = 8;

  void queue(const std::vector<InputEvent>& events, bool pointerWanted);
  bool empty() const { return pending_.empty(); }
  void clear();

  // True when the next event waits for the program to take in the last step.
  bool holdsBack() const { return !pending_.empty() && holds(pending_.front(), true); }
  // The program went idle: it has taken in the last step.
  void noteIdle() { stepTakenIn_ = true; }
  // The next event the program may have now. Unpaced, for a program that does not
  // watch the pointer (it waits for a key), nothing waits to be taken in.
  std::optional<InputEvent> next(bool paced);

 private:
  enum class Step : uint8_t { None, Motion, Transition };

  bool holds(const InputEvent& event, bool paced) const;

  std::deque<InputEvent> pending_;
  size_t pendingTransitions_ = 0;
  Step lastStep_ = Step::None;  // the last pointer report handed out
  bool stepTakenIn_ = true;
};

}  // namespace pc
