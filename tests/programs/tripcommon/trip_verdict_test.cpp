/*
 * Runs judgeTrip and warnsExecutive over tables of costs and meals that sit on both sides of each
 * limit, with 16-bit extremes among them. The destination name decides before the meal share does,
 * in any letter case but only as a whole word.
 */
#include "programs/common/tripcommon/trip_verdict.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tripcommon::Verdict;

struct VerdictCase {
  const char* name;
  int16_t cost;
  int16_t meals;
  Verdict expected;
};

// Meals may reach a quarter of the cost but not pass it: for a cost of 10 the quarter is 2, so 2
// is ok and 3 too high. Hawaii with no meals at all is still Fired, as the name comes first.
TEST(TripVerdict, FirstRuleThatHoldsWins) {
  const std::vector<VerdictCase> cases = {
      {"Rome", 100, 25, Verdict::Ok},
      {"Rome", 100, 26, Verdict::FringeTooHigh},
      {"Rome", 10, 3, Verdict::FringeTooHigh},
      {"Rome", 10, 2, Verdict::Ok},
      {"Rome", 0, 0, Verdict::Ok},
      // Division truncates toward zero: -1 / 4 is 0 and -10 / 4 is -2, not -1 and -3.
      {"Rome", -1, 0, Verdict::Ok},
      {"Rome", -10, -2, Verdict::Ok},
      {"Rome", -12, -2, Verdict::FringeTooHigh},
      {"Rome", 32767, 8191, Verdict::Ok},
      {"Rome", 32767, 8192, Verdict::FringeTooHigh},
      {"Rome", -32768, -8192, Verdict::Ok},
      {"Hawaii", 100, 0, Verdict::Fired},
      {"hawaii", 10, 3, Verdict::Fired},
      {"TAHITI", -32768, 32767, Verdict::Fired},
      {"tAhItI", 100, 25, Verdict::Fired},
      {"Hawai", 100, 26, Verdict::FringeTooHigh},
      {"Hawaiian", 100, 25, Verdict::Ok},
      {"Tahiti2", 100, 25, Verdict::Ok},
      {"", 100, 25, Verdict::Ok},
  };
  for (const VerdictCase& c : cases) {
    EXPECT_EQ(tripcommon::judgeTrip(c.name, c.cost, c.meals), c.expected)
        << c.name << " cost " << c.cost << " meals " << c.meals;
  }
}

// Half the cost truncates as well: 101 / 2 is 50, so 51 warns and 50 does not. For -3 the half is
// -1, and meals of -1 do not exceed it.
TEST(TripVerdict, ExecutiveWarnedWhenMealsExceedHalfTheCost) {
  struct ExecutiveCase {
    int16_t cost;
    int16_t meals;
    bool warned;
  };
  const std::vector<ExecutiveCase> cases = {
      {100, 50, false}, {100, 51, true}, {101, 50, false}, {101, 51, true},
      {0, 0, false},    {1, 1, true},    {-3, -1, false},  {-4, -1, true},
  };
  for (const ExecutiveCase& c : cases) {
    EXPECT_EQ(tripcommon::warnsExecutive(c.cost, c.meals), c.warned) << "cost " << c.cost << " meals " << c.meals;
  }
}

}  // namespace
