#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Transcripts of the trip samples run in a pipe. The dialogue texts are written out
// here, not taken from the programs, so that a wrong character in a program shows.
namespace test {

inline constexpr std::string_view kCountPrompt = "How many trips did you take? ";
inline constexpr std::string_view kNamePrompt = "Please enter the name of your trip: ";
inline constexpr std::string_view kDatePrompt = "Which date did you leave (mo/day/year)? ";
inline constexpr std::string_view kMilesPrompt = "Enter the number of miles for your trip: ";
inline constexpr std::string_view kCostPrompt = "Enter the cost of your trip: ";
inline constexpr std::string_view kMealsPrompt = "Enter the cost of your meals and entertainment: ";

// The five prompts of one trip, count times over.
std::string tripPrompts(int count);

struct TranscriptCase {
  std::string label;  // a test name: letters, digits and underscores
  std::string input;
  std::string expected;
};
void PrintTo(const TranscriptCase& transcript, std::ostream* out);
std::string caseLabel(const testing::TestParamInfo<TranscriptCase>& info);

// Runs the program with the case's input in a pipe; expects exactly the transcript and status 0.
void expectTranscript(const std::string& path, const TranscriptCase& transcript);

// The cases of trips and tripcheck, which hold the same dialogue.
std::vector<TranscriptCase> recordProgramCases();

struct Exchange {
  std::string_view prompt;
  std::string answer;
};
// Answers each prompt only once it has shown on the pipe, then expects the closing
// output and status 0: a prompt left in an output buffer makes this time out.
void expectDialogue(const std::string& path, const std::vector<Exchange>& exchanges, std::string_view closing);
std::vector<Exchange> recordProgramDialogue();

}  // namespace test
