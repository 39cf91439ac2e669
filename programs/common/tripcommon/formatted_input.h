#pragma once
#include <cstdint>
#include <cstdio>
#include <span>

// Reads that behave like scanf("%d") and scanf("%s") of a 16-bit C library. A read
// that fails leaves its target as it was; the text it met stays unread for the next
// read. End of input is sticky in the C library, so after it every read fails.
namespace tripcommon {

// Skips blanks, then takes an optional sign and decimal digits. The value is kept
// modulo 2^16, as a 16-bit accumulator keeps it. Without a digit the read fails; a
// sign before the offending character is consumed, as the C library consumes it.
bool readNumber(std::FILE* in, int16_t& value);

// Skips blanks, then takes one word up to the next blank. The first word.size() - 1
// characters are kept, NUL-terminated; the rest of the word is read and dropped, so
// a long word never spills into the next read.
bool readWord(std::FILE* in, std::span<char> word);

}  // namespace tripcommon
