/*
 * Finds where each line of a text held in memory begins and turns one line into printable text
 * with tabs as spaces.
 */
#include "programs/common/viewer_common/text_lines.h"

#include <algorithm>

namespace viewer {

std::vector<uint16_t> indexLines(const uint8_t* text, size_t length) {
  std::vector<uint16_t> lineStart{0};
  for (size_t i = 0; i < length; ++i) {
    // Starts are kept in 16 bits, so length may be at most 65,535 bytes.
    if (text[i] == '\n') lineStart.push_back(static_cast<uint16_t>(i + 1));
  }
  return lineStart;
}

std::string expandedLine(const uint8_t* text, size_t length, size_t start, size_t limit) {
  std::string line;
  for (size_t i = start; i < length && text[i] != '\n' && line.size() < limit; ++i) {
    if (text[i] == '\t') {
      line.append(std::min(kTabWidth, limit - line.size()), ' ');
    } else {
      line.push_back(static_cast<char>(text[i]));
    }
  }
  return line;
}

}  // namespace viewer
