// A flood of pointer reports goes to the driver as fast as the program polls, and
// nothing that comes with it, keys above all, is held back for long or lost.
#include "platform/input_replay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace pc {
namespace {

InputEvent button(PointerReport::Action action) {
  PointerReport report;
  report.action = action;
  report.place = PointerReport::Current;
  return InputEvent::ofPointer(report);
}

std::vector<InputEvent> clicks(int count) {
  std::vector<InputEvent> events;
  for (int i = 0; i < count; ++i) {
    events.push_back(button(PointerReport::Press));
    events.push_back(button(PointerReport::Release));
  }
  return events;
}

struct Replayed {
  std::vector<uint16_t> keys;
  int pointerReports = 0;
  int polls = 0;  // of a program that goes idle on what each poll gave it
};

Replayed replay(InputReplay& replay) {
  Replayed out;
  for (; !replay.empty() && out.polls < 100000; ++out.polls) {
    while (const std::optional<InputEvent> event = replay.next(true)) {
      if (event->kind == InputEvent::Key) out.keys.push_back(event->key);
      if (event->kind == InputEvent::Pointer) ++out.pointerReports;
    }
    replay.noteIdle();
  }
  return out;
}

TEST(InputReplay, AFloodOfClicksHoldsTheKeysAmongAndBehindItOnlyForAFewSteps) {
  constexpr int kAltX = 0x2D00;
  std::vector<InputEvent> events = clicks(5000);
  events.push_back(InputEvent::ofKey('a'));
  const std::vector<InputEvent> more = clicks(5000);
  events.insert(events.end(), more.begin(), more.end());
  events.push_back(InputEvent::ofKey(kAltX));
  InputReplay input;
  input.queue(events, true);
  const Replayed out = replay(input);
  EXPECT_EQ(out.keys, (std::vector<uint16_t>{'a', kAltX}));
  EXPECT_EQ(out.pointerReports, 20000) << "every report reaches the driver, which counts them";
  EXPECT_LE(out.polls, static_cast<int>(InputReplay::kPacedTransitions + 2))
      << "only the last few transitions go at a hand's pace, then the key behind them";
}

TEST(InputReplay, KeysBehindAHeldTransitionAreNeverDropped) {
  std::vector<InputEvent> events = clicks(1);
  for (int i = 0; i < 6000; ++i) events.push_back(InputEvent::ofKey(static_cast<uint16_t>(i)));
  InputReplay input;
  input.queue(events, true);
  const Replayed out = replay(input);
  ASSERT_EQ(out.keys.size(), 6000u);
  EXPECT_EQ(out.keys.back(), 5999);
}

// Up to the bound every transition has a step of its own; beyond it the oldest go out
// together, and the last ones still one a step.
TEST(InputReplay, OnlyTransitionsBeyondTheBoundGoOutTogether) {
  constexpr size_t kBound = InputReplay::kPacedTransitions;
  const struct {
    size_t transitions;
    std::vector<int> perPoll;
  } cases[] = {
      {kBound, std::vector<int>(kBound, 1)},
      {kBound + 5,
       [] {
         std::vector<int> counts(kBound + 1, 1);
         counts.front() = 5;
         return counts;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transitions);
    InputReplay input;
    input.queue(std::vector<InputEvent>(c.transitions, button(PointerReport::Press)), true);
    std::vector<int> perPoll;
    while (!input.empty()) {
      perPoll.push_back(0);
      while (input.next(true)) ++perPoll.back();
      input.noteIdle();
    }
    EXPECT_EQ(perPoll, c.perPoll);
  }
}

}  // namespace
}  // namespace pc
