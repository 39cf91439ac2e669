// The trip samples' number and word reads over arbitrary input, with fields of every
// size (each its own heap block, so a byte written past one is caught). After each
// read the text it consumed is checked against what such a read may take.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "programs/common/tripcommon/formatted_input.h"
#include "programs/common/tripcommon/trip_verdict.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "trip input: %s\n", what);
  std::abort();
}

// The range from tab to carriage return is 9 to 13, so with the space these are the six characters
// isspace takes in the C locale, tested without trouble from negative chars.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

struct Read {
  bool number = false;
  size_t fieldSize = 0;  // word reads: the field's bytes, 0 for an empty field
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Runs the reads on a stream over the text and uses stream offsets as indexes into that text to
// see what each read took. The text is held by reference, so it must outlive the reader and stay
// unchanged.
class Reader {
 public:
  explicit Reader(std::string& text) : text_(text), in_(fmemopen(text.data(), text.size(), "r")) {
    if (!in_) fail("fmemopen failed");
  }

  void readNumber() {
    // Sampled before the read, as the read itself may reach the end and still succeed.
    const bool atEnd = endSeen();
    // A marker value: a failed read must leave it in place, which the last check compares.
    int16_t value = 0x5A5A;
    const long before = position();
    const bool ok = tripcommon::readNumber(in_.get(), value);
    const std::string_view taken = consumedSince(before);
    if (atEnd && ok) fail("a number read after end of input");
    std::string_view rest = skipBlanks(taken);
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
    int magnitude = 0;
    for (const char c : rest) {
      if (!isDigit(c)) fail("a number read took a character that is not a digit");
      // The mask gives 16-bit wraparound and keeps long digit runs from overflowing the int: 70000
      // becomes 4464, and -40000 ends as 25536.
      magnitude = (magnitude * 10 + (c - '0')) & 0xFFFF;
    }
    if (ok && rest.empty()) fail("a number read succeeded without a digit");
    // A sign alone may have been taken by a failed read, since it was stripped from rest above;
    // digits may not.
    if (!ok && !rest.empty()) fail("a failed number read took digits");
    if (isDigit(next())) fail("a number read left a digit behind");
    const int16_t expected = ok ? static_cast<int16_t>(negative ? -magnitude : magnitude) : int16_t{0x5A5A};
    if (value != expected) fail("a number read gave another value than the digits it took");
  }

  void readWord(size_t fieldSize) {
    const bool atEnd = endSeen();
    // An exact heap block: a byte written past the field is an overflow report.
    std::unique_ptr<char[]> field(new char[fieldSize ? fieldSize : 1]);
    std::memset(field.get(), '#', fieldSize);
    const std::string before(field.get(), fieldSize);
    const long start = position();
    const bool ok = tripcommon::readWord(in_.get(), std::span<char>(field.get(), fieldSize));
    const std::string_view taken = consumedSince(start);
    if (atEnd && ok) fail("a word read after end of input");
    const std::string_view word = skipBlanks(taken);
    for (const char c : word) {
      if (isBlank(c)) fail("a word read took a blank after its word");
    }
    // Failure may use up blanks only, and the fill of # marks shows whether the field was touched.
    if (!ok) {
      if (!word.empty()) fail("a failed word read took a word");
      if (std::string(field.get(), fieldSize) != before) fail("a failed word read changed its field");
      return;
    }
    if (word.empty()) fail("a word read succeeded without a word");
    // Holds for words longer than the field too: the excess must be consumed, or the next read
    // would start in the middle of a word.
    if (next() != EOF && !isBlank(static_cast<char>(next()))) fail("a word read stopped inside its word");
    // An empty field has no room even for the terminator, and fieldSize - 1 below would wrap
    // around.
    if (fieldSize == 0) return;
    // One byte goes to the terminator: a nine-letter word in a field of 5 keeps 4 letters, with
    // the NUL at index 4.
    const size_t kept = std::min(word.size(), fieldSize - 1);
    if (std::memcmp(field.get(), word.data(), kept) != 0 || field[kept] != '\0')
      fail("a word read kept another text than the start of its word");
    // The verdict rules over whatever was read, as the samples apply them.
    tripcommon::judgeTrip(field.get(), static_cast<int16_t>(word.size()), static_cast<int16_t>(kept));
  }

 private:
  long position() const { return std::ftell(in_.get()); }
  bool endSeen() const { return std::feof(in_.get()) != 0; }

  // The next character, left unread.
  int next() {
    // Putting the character back also restores the offset, so a peek never counts as consumed. At
    // the end nothing is put back and the end flag stays set for the next endSeen.
    const int c = std::getc(in_.get());
    if (c != EOF) std::ungetc(c, in_.get());
    return c;
  }

  std::string_view consumedSince(long start) const {
    const long end = position();
    if (start < 0 || end < start || static_cast<size_t>(end) > text_.size()) fail("the read position went astray");
    return std::string_view(text_).substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  }

  const std::string& text_;
  std::unique_ptr<std::FILE, FileCloser> in_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The plan of reads is drawn first, so that all the bytes left over become the text.
  std::vector<Read> reads(input.ConsumeIntegralInRange<size_t>(1, 40));
  for (Read& read : reads) {
    read.number = input.ConsumeBool();
    read.fieldSize = input.ConsumeIntegralInRange<size_t>(0, 90);
  }
  std::string text = input.ConsumeRemainingBytesAsString();
  Reader reader(text);
  // The reads share one stream, so each starts where the one before stopped, even after a failure.
  for (const Read& read : reads) {
    if (read.number) {
      reader.readNumber();
    } else {
      reader.readWord(read.fieldSize);
    }
  }
  return 0;
}
