/*
 * Formats text and sends it with the prompts to standard output, and pairs a prompt with the read
 * that answers it.
 */
#include "programs/common/tripcommon/trip_dialogue.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/standard_output.h"
#include "programs/common/tripcommon/formatted_input.h"

namespace tripcommon {

void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and args stays fresh for the real
  // formatting.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // The extra byte takes the terminator and is dropped again by pop_back. A negative length,
  // meaning a format error, ends as empty text.
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  text.pop_back();
  pc::writeStandardOutput(text);
}

void ask(const char* prompt) { pc::writeStandardOutput(prompt); }

void askNumber(const char* prompt, int16_t& field) {
  ask(prompt);
  readNumber(stdin, field);
}

void askWord(const char* prompt, std::span<char> field) {
  ask(prompt);
  readWord(stdin, field);
}

}  // namespace tripcommon
