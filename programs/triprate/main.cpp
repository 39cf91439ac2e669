// Asks whether the user is an executive, creates one trip object per trip of the
// matching class, and drives input and verdict through the virtual operations.
#include <cctype>
#include <cstdint>

#include "platform/console.h"
#include "programs/common/help/program_help.h"
#include "programs/common/tripcommon/trip_dialogue.h"
#include "programs/common/tripcommon/trip_verdict.h"

namespace {

// Holds one trip's answers and the plain traveller's version of both steps. The program works
// through Trip pointers, so the virtual calls decide which class's questions and verdict apply.
class Trip {
 public:
  virtual void input();
  virtual void evaluate();

 protected:
  char name[80] = {};
  char date[80] = {};
  int16_t miles = 0;
  int16_t cost = 0;
  int16_t meals = 0;
};

// Adds a rating question after the common ones and replaces the verdict with the executive one.
class ExecutiveTrip : public Trip {
 public:
  void input() override;
  void evaluate() override;

 private:
  int16_t rating = 0;
};

// The order of the questions is also the order in which answers are taken from the input.
void Trip::input() {
  tripcommon::askWord(tripcommon::kNamePrompt, name);
  tripcommon::askWord(tripcommon::kDatePrompt, date);
  tripcommon::askNumber(tripcommon::kMilesPrompt, miles);
  tripcommon::askNumber(tripcommon::kCostPrompt, cost);
  tripcommon::askNumber(tripcommon::kMealsPrompt, meals);
}

void Trip::evaluate() { tripcommon::printVerdict(name, cost, meals); }

void ExecutiveTrip::input() {
  // The qualified call runs the base questions directly; an unqualified input() would call this
  // same method again without end.
  Trip::input();
  tripcommon::askNumber("How would you rate the trip (0-10)? ", rating);
}

void ExecutiveTrip::evaluate() { tripcommon::printExecutiveVerdict(cost, meals); }

// The trips and their table live until the program ends; nothing releases them.
Trip** tripTable = nullptr;
int16_t tripCount = 0;
int16_t tripIndex = 0;
// 1 for an executive, otherwise 0. It is asked once and decides the class of all the trips.
uint8_t executive = 0;

constexpr help::ProgramHelp kHelp = {
    .usage = "triprate",
    .shows =
        "Trip expense sample with two classes of traveller: asks whether you are an\n"
        "executive and how many trips you took, reads each trip's name, date, miles,\n"
        "cost and meals (and an executive's rating), then judges each trip.\n",
    .keys =
        "  y             yes to the executive question, one key without Enter; any\n"
        "                other key is no\n"
        "  Ctrl-C        interrupt the program at any question\n",
    .kind = help::Kind::Console,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  tripcommon::ask("Are you an executive (y/n) ");
  // Upper-casing accepts both y and Y; any other key counts as no.
  executive = std::toupper(pc::readKey()) == 'Y' ? 1 : 0;
  tripcommon::askNumber("\nHow many trips did you take? ", tripCount);
  // A zero or negative count gives an empty table, and the loops below then do nothing.
  tripTable = new Trip*[tripCount > 0 ? tripCount : 0];
  for (tripIndex = 0; tripIndex < tripCount; ++tripIndex) {
    tripTable[tripIndex] = executive == 1 ? new ExecutiveTrip : new Trip;
  }
  // All answers are read before the first verdict is printed, so questions and verdicts don't mix.
  for (tripIndex = 0; tripIndex < tripCount; ++tripIndex) tripTable[tripIndex]->input();
  for (tripIndex = 0; tripIndex < tripCount; ++tripIndex) tripTable[tripIndex]->evaluate();
  return 0;
}
