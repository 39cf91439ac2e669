#include "programs/common/tripcommon/trip_dialogue.h"

#include <cstdio>

#include "programs/common/tripcommon/formatted_input.h"

namespace tripcommon {

void ask(const char* prompt) {
  std::fputs(prompt, stdout);
  std::fflush(stdout);
}

void askNumber(const char* prompt, int16_t& field) {
  ask(prompt);
  readNumber(stdin, field);
}

void askWord(const char* prompt, std::span<char> field) {
  ask(prompt);
  readWord(stdin, field);
}

}  // namespace tripcommon
