// The headless back end's script steps against the reads a program makes: idle counts
// reads, wait passes on the virtual clock, settle waits for the program to be at rest.
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pc {
namespace {

constexpr int kPoll = 0;
constexpr int kNoTimeout = Backend::kNoTimeout;

struct Reads {
  int untilKey = 0;  // the read that brought the key, counted from 1; 0: none in 2,000
  int64_t clockMs = 0;
};

// Reads as a program would, with the time-out timeoutAt(n) at read n (from 1), until the
// key that ends the script comes. present(n) says whether the screen changed before read n.
Reads readUntilKey(
    const std::string& script, const std::function<int(int)>& timeoutAt,
    const std::function<bool(int)>& present = [](int) { return false; }) {
  HeadlessBackend backend(HeadlessSetup{});
  std::string error;
  EXPECT_TRUE(backend.queueScript(script, &error)) << error;
  std::array<uint8_t, 4000> cells{};
  TextScreen screen;
  screen.cells = cells.data();
  for (int n = 1; n <= 2000; ++n) {
    if (present(n)) backend.presentText(screen);
    std::vector<InputEvent> events;
    backend.readInput(timeoutAt(n), events);
    if (!events.empty()) return {n, backend.nowMs()};
  }
  return {0, backend.nowMs()};
}

TEST(HeadlessSteps, IdleTakesItsCountOfReads) {
  EXPECT_EQ(readUntilKey("idle 3\nkey a", [](int) { return kPoll; }).untilKey, 4);
  EXPECT_EQ(readUntilKey("idle 3\nkey a", [](int) { return kNoTimeout; }).untilKey, 4) << "waits count as reads";
}

TEST(HeadlessSteps, WaitLastsItsTimeOnTheClockHoweverTheProgramReads) {
  const struct {
    const char* reads;
    std::function<int(int)> timeoutAt;
    int untilKey;
  } cases[] = {
      {"polls, 10 ms each", [](int) { return kPoll; }, 10},
      {"waits of 30 ms", [](int) { return 30; }, 4},
      {"a wait without a time-out", [](int) { return kNoTimeout; }, 1},
  };
  for (const auto& c : cases) {
    const Reads reads = readUntilKey("wait 100\nkey a", c.timeoutAt);
    EXPECT_EQ(reads.untilKey, c.untilKey) << c.reads;
    EXPECT_EQ(reads.clockMs, 100) << c.reads;
  }
}

TEST(HeadlessSteps, SettleWaitsUntilTheProgramWaitsWithTheScreenUnchanged) {
  const struct {
    const char* program;
    std::function<int(int)> timeoutAt;
    std::function<bool(int)> present;
    int untilKey;
  } cases[] = {
      {"polls never settle: 10 s of them", [](int) { return kPoll; }, [](int) { return false; }, 1000},
      {"a wait without a time-out after two polls", [](int n) { return n < 3 ? kPoll : kNoTimeout; },
       [](int) { return true; }, 3},
      {"timed waits, the screen changing before the second only", [](int) { return 100; }, [](int n) { return n == 2; },
       3},
      {"timed waits, the screen changing before each: 10 s of them", [](int) { return 100; }, [](int) { return true; },
       100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readUntilKey("settle\nkey a", c.timeoutAt, c.present).untilKey, c.untilKey) << c.program;
}

}  // namespace
}  // namespace pc
