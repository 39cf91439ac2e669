// Reads every trip inline into a table of plain records, then judges each one; the
// verdict routine gets a copy of the record.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "programs/common/help/program_help.h"
#include "programs/common/tripcommon/trip_dialogue.h"
#include "programs/common/tripcommon/trip_verdict.h"

namespace {

struct Trip {
  char name[80];
  char date[80];
  int16_t miles;
  int16_t cost;
  int16_t meals;
};

// Holds as many zeroed records as the user announces.
std::vector<Trip> tripTable;
int16_t tripCount = 0;
int16_t tripIndex = 0;

void evaluateTrip(Trip trip) { tripcommon::printVerdict(trip.name, trip.cost, trip.meals); }

constexpr help::ProgramHelp kHelp = {
    .usage = "tripcheck",
    .shows =
        "Trip expense sample with records passed by value: asks how many trips you\n"
        "took, reads each trip's name, date, miles, cost and meals inline, then judges\n"
        "each trip. Answers are typed as lines or come from a pipe.\n",
    .keys = "",
    .kind = help::Kind::Console,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  tripcommon::askNumber(tripcommon::kCountPrompt, tripCount);
  tripTable.resize(static_cast<size_t>(std::max<int>(tripCount, 0)));
  for (tripIndex = 0; tripIndex < tripCount; ++tripIndex) {
    Trip& trip = tripTable[tripIndex];
    tripcommon::askWord(tripcommon::kNamePrompt, trip.name);
    tripcommon::askWord(tripcommon::kDatePrompt, trip.date);
    tripcommon::askNumber(tripcommon::kMilesPrompt, trip.miles);
    tripcommon::askNumber(tripcommon::kCostPrompt, trip.cost);
    tripcommon::askNumber(tripcommon::kMealsPrompt, trip.meals);
  }
  for (tripIndex = 0; tripIndex < tripCount; ++tripIndex) evaluateTrip(tripTable[tripIndex]);
  return 0;
}
