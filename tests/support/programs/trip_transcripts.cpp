#include "tests/support/programs/trip_transcripts.h"

#include "tests/support/process/child_process.h"
#include "tests/support/text/text_format.h"

namespace test {
namespace {

// The samples run over pipes; standard error stays the test's own, so sanitizer
// reports show. A sample still running after this long is killed.
constexpr int kTimeoutMs = 10000;

}  // namespace

std::string tripPrompts(int count) {
  std::string prompts;
  prompts.append(kNamePrompt).append(kDatePrompt).append(kMilesPrompt).append(kCostPrompt).append(kMealsPrompt);
  return repeated(prompts, count);
}

void PrintTo(const TranscriptCase& transcript, std::ostream* out) { *out << transcript.label; }

std::string caseLabel(const testing::TestParamInfo<TranscriptCase>& info) { return info.param.label; }

void expectTranscript(const std::string& path, const TranscriptCase& transcript) {
  ChildProcess sample({path}, {}, {.inputPipe = true});
  sample.send(transcript.input, kTimeoutMs);
  sample.closeInput();
  const ExitStatus status = sample.finish(kTimeoutMs);
  EXPECT_EQ(sample.output(), transcript.expected);
  EXPECT_EQ(status.code, 0);
}

std::vector<TranscriptCase> recordProgramCases() {
  const std::string count(kCountPrompt);
  std::vector<TranscriptCase> cases = {
      {"NoTrips", "0\nRome 6/1/93 1 1 1\n", count},
      {"NegativeCount", "-2\nRome 6/1/93 1 1 1\n", count},
      {"NoInputAtAll", "", count},
      {"AllPromptsThenVerdictsInEntryOrder", "3\nRome 6/1/93 900 100 25\nTAHITI 7/1/93 5 1 0\nParis 8/1/93 300 10 3\n",
       count + tripPrompts(3) +
           "The Rome trip is ok\n"
           "TAHITI: You are fired for trying to sneak this one by\n"
           "The fringe expenses for the Paris trip are too high\n"},
      // Each word is one field: "York" becomes the date, and the numbers follow.
      {"NameWithASpace", "1\nNew York 100 40 11\n",
       count + tripPrompts(1) + "The fringe expenses for the New trip are too high\n"},
      // The rest of a long word is dropped, so the date and numbers land where typed.
      {"WordsLongerThanTheField", "1\n" + std::string(120, 'N') + " " + std::string(120, 'D') + " 1 100 26\n",
       count + tripPrompts(1) + "The fringe expenses for the " + std::string(79, 'N') + " trip are too high\n"},
      // Unread fields stay 0 and the name empty; every prompt still shows.
      {"InputEndsEarly", "2\nRome 6/1/93 10 100 26",
       count + tripPrompts(2) + "The fringe expenses for the Rome trip are too high\nThe  trip is ok\n"},
      // "ten" fails the three number reads of the first trip and names the second.
      {"NonNumberAnswer", "2\nRome 6/1/93 ten Paris 5 100 26\n",
       count + tripPrompts(2) + "The Rome trip is ok\nThe fringe expenses for the ten trip are too high\n"},
  };
  TranscriptCase many{"MoreTripsThanTheTableOf20", "25\n", count + tripPrompts(25)};
  for (int i = 1; i <= 25; ++i) {
    const std::string name = "Trip" + std::to_string(i);
    const bool odd = i % 2 == 1;
    many.input += name + " 6/" + std::to_string(i) + "/93 " + std::to_string(i) + (odd ? " 100 26\n" : " 100 25\n");
    many.expected +=
        odd ? "The fringe expenses for the " + name + " trip are too high\n" : "The " + name + " trip is ok\n";
  }
  cases.push_back(many);
  return cases;
}

void expectDialogue(const std::string& path, const std::vector<Exchange>& exchanges, std::string_view closing) {
  ChildProcess sample({path}, {}, {.inputPipe = true});
  for (const Exchange& exchange : exchanges) {
    ASSERT_EQ(sample.readUntil(exchange.prompt, kTimeoutMs), exchange.prompt);
    sample.send(exchange.answer, kTimeoutMs);
  }
  sample.closeInput();
  const ExitStatus status = sample.finish(kTimeoutMs);
  EXPECT_EQ(sample.untaken(), closing);
  EXPECT_EQ(status.code, 0);
}

std::vector<Exchange> recordProgramDialogue() {
  return {{kCountPrompt, "1\n"},   {kNamePrompt, "Rome\n"}, {kDatePrompt, "6/1/93\n"},
          {kMilesPrompt, "900\n"}, {kCostPrompt, "100\n"},  {kMealsPrompt, "26\n"}};
}

}  // namespace test
