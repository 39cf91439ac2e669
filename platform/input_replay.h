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
// before it were seen, and once handed out holds back everything after it until it was
// seen. Seen means a mouse query looked at it and kStepMs passed since it was handed
// out, so that a program sees the state between two steps for more than one query.
// Keys and motions wait only behind a transition; motions in a row go out together.
// Only the last kPacedTransitions transitions are paced: a flood of them goes to the
// driver at once, whose counters and position keep it as a real driver keeps what
// happens between two polls, so that no flood holds back the keys behind it.
class InputReplay {
 public:
  static constexpr int64_t kStepMs = 5;
  static constexpr size_t kPacedTransitions = 8;

  void queue(const std::vector<InputEvent>& events, bool pointerWanted);
  bool empty() const { return pending_.empty(); }
  void clear();

  // A mouse query has looked at the pointer.
  void noteSeen() { stepSeen_ = true; }
  // The next event the program may have at nowMs. Unpaced, for a program that does not
  // watch the pointer (it waits for a key), nothing waits to be seen.
  std::optional<InputEvent> next(int64_t nowMs, bool paced);

 private:
  enum class Step : uint8_t { None, Motion, Transition };

  bool holds(const InputEvent& event, int64_t nowMs, bool paced) const;

  std::deque<InputEvent> pending_;
  size_t pendingTransitions_ = 0;
  Step lastStep_ = Step::None;  // the last pointer report handed out
  bool stepSeen_ = true;
  int64_t stepMs_ = 0;
};

}  // namespace pc
