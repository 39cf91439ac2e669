/*
 * Feeds in-memory and scripted streams to readNumber and readWord, checking both the returned
 * success and the variable left behind. Table cases go through runReads, which turns a sequence of
 * reads into one string, so a single comparison covers values, failures and the place where each
 * read leaves the stream. Separate tests cover a word cut to a short field and a stream that has
 * more to give after it reported its end.
 */
#include "programs/common/tripcommon/formatted_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ReadCase {
  std::string input;
  std::string reads;     // 'n' a number read, 'w' a word read into an 80-character field
  std::string expected;  // each field after its read, '!' marking a failed read
};

// Every field starts with a value of its own, so a failed read shows it was left alone.
std::string runReads(const ReadCase& c) {
  // fmemopen wants a writable buffer and the case is const, so the stream reads from a copy, which
  // has to live until fclose.
  std::string data = c.input;
  std::FILE* in = fmemopen(data.data(), data.size(), "r");
  std::string result;
  for (char kind : c.reads) {
    if (!result.empty()) result += ' ';
    if (kind == 'n') {
      int16_t number = 777;
      if (!tripcommon::readNumber(in, number)) result += '!';
      result += std::to_string(number);
    } else {
      char word[80] = "old";
      if (!tripcommon::readWord(in, word)) result += '!';
      result += word;
    }
  }
  std::fclose(in);
  return result;
}

// Numbers out of range keep their low 16 bits: 32768 becomes -32768, 65537 becomes 1, and twenty
// nines, one less than a multiple of 65536, become -1. A failed number read leaves a letter for
// the next read but uses up a sign, so "-x 5" goes on with "x". An 80-letter word is cut to 79 and
// its last letter is dropped, not handed to the next read.
TEST(FormattedInput, ReadsLikeScanfOnA16BitLibrary) {
  const std::string a79(79, 'a');
  const std::vector<ReadCase> cases = {
      {"  42\n", "n", "42"},
      {"-17 +8\t0", "nnn", "-17 8 0"},
      {"\v\f\r\n 5", "n", "5"},
      {"12abc", "nw", "12 abc"},
      {"abc 5", "nwn", "!777 abc 5"},
      {"abc", "nnw", "!777 !777 abc"},
      {"-x 5", "nwn", "!777 x 5"},
      {"--5", "nn", "!777 -5"},
      {"7", "nn", "7 !777"},
      {"", "nw", "!777 !old"},
      {"-", "nw", "!777 !old"},
      {"   \n", "w", "!old"},
      {"Rome", "ww", "Rome !old"},
      {"Rome\tParis\nLondon", "www", "Rome Paris London"},
      {"32767 32768 -32768 -32769 65536 65537 99999999999999999999", "nnnnnnn", "32767 -32768 -32768 32767 0 1 -1"},
      {a79 + " b", "ww", a79 + " b"},
      {a79 + "a b", "ww", a79 + " b"},
      {a79 + std::string(41, 'z') + "\n5", "wn", a79 + " 5"},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(runReads(c), c.expected) << "input \"" << c.input << "\", reads " << c.reads;
  }
}

TEST(FormattedInput, WordKeepsWhatFitsInAShorterField) {
  char data[] = "abcdef g";
  // The terminating zero stays out of the stream, so "g" ends at the end of input.
  std::FILE* in = fmemopen(data, sizeof data - 1, "r");
  char word[4] = "old";
  ASSERT_TRUE(tripcommon::readWord(in, word));
  EXPECT_STREQ(word, "abc");
  ASSERT_TRUE(tripcommon::readWord(in, word));
  EXPECT_STREQ(word, "g");
  std::fclose(in);
}

// A terminal can deliver more after an end of input (Ctrl-D); the reads must not take it.
TEST(FormattedInput, EndOfInputIsFinal) {
  struct Chunks {
    // The empty chunk makes the callback return 0, which stdio takes as the end of input while "7
    // 8" is still pending.
    std::vector<std::string> pending{"5 ", "", "7 8"};
  } chunks;
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buffer, size_t size) -> ssize_t {
    auto& pending = static_cast<Chunks*>(cookie)->pending;
    if (pending.empty()) return 0;
    const std::string chunk = pending.front();
    pending.erase(pending.begin());
    const size_t n = std::min(size, chunk.size());
    chunk.copy(buffer, n);
    return static_cast<ssize_t>(n);
  };
  std::FILE* in = fopencookie(&chunks, "r", io);
  int16_t number = 0;
  char word[80] = "old";
  EXPECT_TRUE(tripcommon::readNumber(in, number));
  EXPECT_EQ(number, 5);
  // This read meets the empty chunk. The two after it would get 7 and "8" if they asked the
  // callback again.
  EXPECT_FALSE(tripcommon::readNumber(in, number));
  EXPECT_FALSE(tripcommon::readNumber(in, number));
  EXPECT_FALSE(tripcommon::readWord(in, word));
  EXPECT_EQ(number, 5);
  EXPECT_STREQ(word, "old");
  std::fclose(in);
}

}  // namespace
