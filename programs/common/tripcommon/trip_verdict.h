#pragma once
#include <cstdint>

// How a trip is judged. Costs are 16-bit; divisions truncate toward zero.
namespace tripcommon {

enum class Verdict { Fired, FringeTooHigh, Ok };

// The first rule that holds: a trip to Hawaii or Tahiti (any letter case, whole
// name) gets the sack; meals above a quarter of the cost are too high; else ok.
Verdict judgeTrip(const char* name, int16_t cost, int16_t meals);
// An executive is warned when meals exceed half the cost.
bool warnsExecutive(int16_t cost, int16_t meals);

// The verdict lines on standard output, with the name as typed.
void printVerdict(const char* name, int16_t cost, int16_t meals);
void printExecutiveVerdict(int16_t cost, int16_t meals);

}  // namespace tripcommon
