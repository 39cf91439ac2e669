/*
 * Judges a trip by its name and costs, and prints the line that fits. Judging does no output, so
 * it can be used alone; printing goes through say.
 */
#include "programs/common/tripcommon/trip_verdict.h"

#include <cctype>

#include "programs/common/tripcommon/trip_dialogue.h"

namespace tripcommon {
namespace {

// The loop stops at the end of the shorter name, so the last comparison is true only when both
// ended: "Hawaii" and "Hawaii 2" differ.
bool sameNameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

}  // namespace

Verdict judgeTrip(const char* name, int16_t cost, int16_t meals) {
  if (sameNameIgnoringCase(name, "Hawaii") || sameNameIgnoringCase(name, "Tahiti")) return Verdict::Fired;
  // The quarter is truncated: a cost of 103 allows meals of 25, and 26 is too high.
  if (cost / 4 < meals) return Verdict::FringeTooHigh;
  return Verdict::Ok;
}

// Truncated as well: a cost of 101 gives 50, so meals of 51 warn.
bool warnsExecutive(int16_t cost, int16_t meals) { return cost / 2 < meals; }

void printVerdict(const char* name, int16_t cost, int16_t meals) {
  switch (judgeTrip(name, cost, meals)) {
    case Verdict::Fired: say("%s: You are fired for trying to sneak this one by\n", name); break;
    case Verdict::FringeTooHigh: say("The fringe expenses for the %s trip are too high\n", name); break;
    case Verdict::Ok: say("The %s trip is ok\n", name); break;
  }
}

void printExecutiveVerdict(int16_t cost, int16_t meals) {
  if (warnsExecutive(cost, meals)) say("Watch it. You're not having enough fun!\n");
}

}  // namespace tripcommon
