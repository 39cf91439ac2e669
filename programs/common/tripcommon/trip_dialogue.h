#pragma once
#include <cstdint>
#include <span>

// The prompts the trip samples share, and prompted reads from standard input.
namespace tripcommon {

inline constexpr char kCountPrompt[] = "How many trips did you take? ";
inline constexpr char kNamePrompt[] = "Please enter the name of your trip: ";
inline constexpr char kDatePrompt[] = "Which date did you leave (mo/day/year)? ";
inline constexpr char kMilesPrompt[] = "Enter the number of miles for your trip: ";
inline constexpr char kCostPrompt[] = "Enter the cost of your trip: ";
inline constexpr char kMealsPrompt[] = "Enter the cost of your meals and entertainment: ";

// Prints formatted text to standard output as the PC console shows it and flushes it.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints the prompt without a line end and flushes it, so it shows before the wait
// even when standard output is a pipe.
void ask(const char* prompt);
// ask, then readNumber / readWord from standard input. A failed read leaves the field.
void askNumber(const char* prompt, int16_t& field);
void askWord(const char* prompt, std::span<char> field);

}  // namespace tripcommon
