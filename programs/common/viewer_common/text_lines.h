#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

constexpr size_t kTabWidth = 5;  // a tab is always this many spaces, not a jump to a tab stop

// Where each line of text starts: 0, then one past every line feed. A text that ends
// with a line feed thus has an empty last line. Every line is indexed.
std::vector<uint16_t> indexLines(const uint8_t* text, size_t length);

// The line that starts at offset start, up to its line feed or the end of the text,
// with each tab as kTabWidth spaces and every other byte unchanged, cut after limit
// characters.
std::string expandedLine(const uint8_t* text, size_t length, size_t start, size_t limit = SIZE_MAX);

}  // namespace viewer
