#include "programs/common/tripcommon/formatted_input.h"

namespace tripcommon {
namespace {

// The blanks of the C locale: space, tab, line feed, vertical tab, form feed, return.
bool isBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The first character after any blanks, or EOF.
int skipBlanks(std::FILE* in) {
  int c = std::getc(in);
  while (isBlank(c)) c = std::getc(in);
  return c;
}

void leaveUnread(std::FILE* in, int c) {
  if (c != EOF) std::ungetc(c, in);
}

}  // namespace

bool readNumber(std::FILE* in, int16_t& value) {
  int c = skipBlanks(in);
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = std::getc(in);
  if (!isDigit(c)) {
    leaveUnread(in, c);
    return false;
  }
  int magnitude = 0;
  for (; isDigit(c); c = std::getc(in)) magnitude = (magnitude * 10 + (c - '0')) & 0xFFFF;
  leaveUnread(in, c);
  value = static_cast<int16_t>(negative ? -magnitude : magnitude);
  return true;
}

bool readWord(std::FILE* in, std::span<char> word) {
  int c = skipBlanks(in);
  if (c == EOF) return false;
  const size_t room = word.empty() ? 0 : word.size() - 1;
  size_t kept = 0;
  for (; c != EOF && !isBlank(c); c = std::getc(in)) {
    if (kept < room) word[kept++] = static_cast<char>(c);
  }
  leaveUnread(in, c);
  if (!word.empty()) word[kept] = '\0';
  return true;
}

}  // namespace tripcommon
