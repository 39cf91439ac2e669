/*
 * Expands a printf-style message in full, then rewrites its line feeds and tabs while tracking the
 * column, and prints the result with one console call.
 */
#include "programs/common/viewer_common/message.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/console.h"

namespace viewer {
namespace {

constexpr size_t kTabStop = 8;

std::string formatted(const char* format, va_list args) {
  // The measuring pass uses up the argument list it is given, so it works on a copy and leaves
  // args for the real pass.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

void printMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = formatted(format, args);
  va_end(args);
  std::string shown;
  size_t column = 0;
  for (const char c : text) {
    if (c == '\n') {
      shown += "\r\n";
      column = 0;
    } else if (c == '\t') {
      // From column 5 this gives 3 blanks; from column 8 it gives a full 8.
      const size_t spaces = kTabStop - column % kTabStop;
      shown.append(spaces, ' ');
      column += spaces;
    } else {
      shown += c;
      ++column;
    }
  }
  pc::consolePuts(shown.c_str());
}

}  // namespace viewer
