#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/programs/trip_transcripts.h"
#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_format.h"

namespace {

using test::TranscriptCase;

constexpr std::string_view kExecutiveQuestion = "Are you an executive (y/n) ";
constexpr std::string_view kRatingPrompt = "How would you rate the trip (0-10)? ";
const std::string kOpening = std::string(kExecutiveQuestion) + "\n" + std::string(test::kCountPrompt);
const std::string kWarning = "Watch it. You're not having enough fun!\n";

std::string executivePrompts(int count) {
  return test::repeated(test::tripPrompts(1) + std::string(kRatingPrompt), count);
}

std::vector<TranscriptCase> triprateCases() {
  std::vector<TranscriptCase> cases = {
      {"NoTrips", "y\n0\nRome 6/1/93 1 1 1 1\n", kOpening},
      {"NegativeCount", "n\n-1\n", kOpening},
      // The key read meets the end of input: not an executive, and the count read fails.
      {"NoInputAtAll", "", kOpening},
      {"NotAnExecutive", "n\n3\nRome 6/1/93 900 100 25\nhawaii 7/1/93 5 1 0\nParis 8/1/93 300 10 3\n",
       kOpening + test::tripPrompts(3) +
           "The Rome trip is ok\n"
           "hawaii: You are fired for trying to sneak this one by\n"
           "The fringe expenses for the Paris trip are too high\n"},
      {"AnyOtherKeyIsNotAnExecutive", "x1\nRome 6/1/93 1 100 51\n",
       kOpening + test::tripPrompts(1) + "The fringe expenses for the Rome trip are too high\n"},
      // Executives get no common verdict: Hawaii is not fired, only a meal bill above half the cost shows.
      {"LowerCaseYMakesAnExecutive",
       "y\n3\nRome 6/1/93 900 100 50 7\nParis 6/2/93 900 100 51 8\nHawaii 6/3/93 1 100 30 9\n",
       kOpening + executivePrompts(3) + kWarning},
      {"UpperCaseYMakesAnExecutive", "Y1\nRome 6/1/93 1 100 51 5\n", kOpening + executivePrompts(1) + kWarning},
      {"WordsLongerThanTheField", "n\n1\n" + std::string(120, 'N') + " " + std::string(120, 'D') + " 1 100 26\n",
       kOpening + test::tripPrompts(1) + "The fringe expenses for the " + std::string(79, 'N') +
           " trip are too high\n"},
      // Trips start with every field 0: the second, never read, warns no one.
      {"InputEndsEarly", "y\n2\nRome 6/1/93 1 100 51", kOpening + executivePrompts(2) + kWarning},
      {"InputEndsEarlyForACommonTrip", "n\n2\nRome",
       kOpening + test::tripPrompts(2) + "The Rome trip is ok\nThe  trip is ok\n"},
      // "great" fails the rating and becomes the second trip's name; its numbers follow in place.
      {"NonNumberRating", "y\n2\nRome 6/1/93 1 100 51 great Paris 1 100 60 3\n",
       kOpening + executivePrompts(2) + kWarning + kWarning},
  };
  TranscriptCase many{"MoreTripsThanTheTableOf20", "y\n25\n", kOpening + executivePrompts(25)};
  for (int i = 1; i <= 25; ++i) {
    const bool odd = i % 2 == 1;
    many.input += "Trip" + std::to_string(i) + " 6/1/93 1 100 " + (odd ? "51 " : "50 ") + std::to_string(i % 11) + "\n";
    if (odd) many.expected += kWarning;
  }
  cases.push_back(many);
  return cases;
}

class TriprateTranscript : public testing::TestWithParam<TranscriptCase> {};

TEST_P(TriprateTranscript, MatchesExactly) { test::expectTranscript(test::programPath("triprate"), GetParam()); }

INSTANTIATE_TEST_SUITE_P(InAPipe, TriprateTranscript, testing::ValuesIn(triprateCases()), test::caseLabel);

TEST(TriprateDialogue, ShowsEachPromptBeforeWaitingForItsAnswer) {
  test::expectDialogue(test::programPath("triprate"),
                       {{kExecutiveQuestion, "y"},
                        {"\n" + std::string(test::kCountPrompt), "1\n"},
                        {test::kNamePrompt, "Rome\n"},
                        {test::kDatePrompt, "6/1/93\n"},
                        {test::kMilesPrompt, "900\n"},
                        {test::kCostPrompt, "100\n"},
                        {test::kMealsPrompt, "51\n"},
                        {kRatingPrompt, "9\n"}},
                       kWarning);
}

// On a terminal the answer to the executive question is one key, taken at once and
// not echoed; the rest is typed in line mode with echo, and the modes stay so at exit.
TEST(TriprateOnATerminal, ExecutiveKeyIsReadAloneWithoutEcho) {
  test::VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("triprate")));
  ASSERT_TRUE(term.waitFor([&] { return term.contains("(y/n)") && !term.modes().canonical; })) << term.describe();
  EXPECT_FALSE(term.modes().echo);
  EXPECT_FALSE(term.modes().signals);
  term.typeChar(U'y');
  ASSERT_TRUE(term.waitForText("take?")) << term.describe();
  EXPECT_TRUE(term.modes().canonical);
  EXPECT_TRUE(term.modes().echo);
  const std::pair<std::string_view, std::string_view> exchanges[] = {
      {"How many trips did you take?", "1"},
      {"Please enter the name of your trip:", "Rome"},
      {"Which date did you leave (mo/day/year)?", "6/1/93"},
      {"Enter the number of miles for your trip:", "900"},
      {"Enter the cost of your trip:", "100"},
      {"Enter the cost of your meals and entertainment:", "51"},
      {"How would you rate the trip (0-10)?", "9"}};
  for (const auto& [prompt, answer] : exchanges) {
    ASSERT_TRUE(term.waitForText(prompt)) << term.describe();
    term.typeText(answer);
    term.pressKey(VTERM_KEY_ENTER);
  }
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_EQ(term.screenText(0, 10),
            "Are you an executive (y/n)\n"
            "How many trips did you take? 1\n"
            "Please enter the name of your trip: Rome\n"
            "Which date did you leave (mo/day/year)? 6/1/93\n"
            "Enter the number of miles for your trip: 900\n"
            "Enter the cost of your trip: 100\n"
            "Enter the cost of your meals and entertainment: 51\n"
            "How would you rate the trip (0-10)? 9\n"
            "Watch it. You're not having enough fun!\n")
      << term.describe();
  EXPECT_TRUE(term.modes().canonical && term.modes().echo);
}

// Ctrl-C interrupts at every question, the one-key executive question included, and
// the terminal is left in line mode with echo.
TEST(TriprateOnATerminal, CtrlCAtTheExecutiveQuestionInterrupts) {
  test::VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("triprate")));
  ASSERT_TRUE(term.waitFor([&] { return term.contains("(y/n)") && !term.modes().canonical; })) << term.describe();
  term.typeChar(U'c', VTERM_MOD_CTRL);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().signal, SIGINT) << term.describe();
  EXPECT_TRUE(term.modes().canonical && term.modes().echo && term.modes().signals);
  EXPECT_FALSE(term.contains("How many trips")) << term.describe();
}

// A signal sent from outside at the one-key question (a logout, kill, a CPU limit)
// ends the program as that signal does, the terminal back in line mode with echo.
TEST(TriprateOnATerminal, ASignalFromOutsideAtTheExecutiveQuestionLeavesLineMode) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGXCPU}) {
    SCOPED_TRACE(strsignal(signal));
    test::VtermTerminal term;
    ASSERT_TRUE(term.start(test::programPath("triprate")));
    ASSERT_TRUE(term.waitFor([&] { return term.contains("(y/n)") && !term.modes().canonical; })) << term.describe();
    term.sendSignal(signal);
    ASSERT_TRUE(term.waitExit()) << term.describe();
    EXPECT_EQ(term.exitStatus().signal, signal) << term.describe();
    EXPECT_TRUE(term.modes().canonical && term.modes().echo && term.modes().signals) << term.describe();
  }
}

TEST(TriprateOnATerminal, CtrlCAtALaterQuestionInterrupts) {
  test::VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("triprate")));
  ASSERT_TRUE(term.waitFor([&] { return term.contains("(y/n)") && !term.modes().canonical; })) << term.describe();
  term.typeChar(U'n');
  ASSERT_TRUE(term.waitForText("How many trips did you take?")) << term.describe();
  term.typeText("1");
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitForText("Please enter the name of your trip:")) << term.describe();
  term.typeChar(U'c', VTERM_MOD_CTRL);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().signal, SIGINT);
  EXPECT_TRUE(term.modes().canonical && term.modes().echo);
}

// Started with SIGINT ignored (as under nohup), Ctrl-C does nothing, as in line mode:
// it is no answer, and the next key still answers the question.
TEST(TriprateOnATerminal, IgnoredCtrlCLeavesTheExecutiveQuestionOpen) {
  test::VtermTerminal term;
  test::VtermTerminal::Options options;
  options.ignoredSignals = {SIGINT};
  ASSERT_TRUE(term.start(test::programPath("triprate"), {}, options));
  ASSERT_TRUE(term.waitFor([&] { return term.contains("(y/n)") && !term.modes().canonical; })) << term.describe();
  term.typeChar(U'c', VTERM_MOD_CTRL);
  term.typeChar(U'y');
  ASSERT_TRUE(term.waitForText("How many trips did you take?")) << term.describe();
  term.typeText("1");
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitForText("Please enter the name of your trip:")) << term.describe();
  term.typeText("Rome 6/1/93 1 100 51 5");
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0) << term.describe();
  EXPECT_TRUE(term.contains("Watch it. You're not having enough fun!")) << "an executive's verdict\n"
                                                                        << term.describe();
}

}  // namespace
