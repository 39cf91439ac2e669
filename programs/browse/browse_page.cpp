/*
 * Draws a page of text lines into rows of video memory and searches the same text for a string.
 * Both work from an index holding the offset at which each line starts, and neither keeps state,
 * so the caller passes text, index and position each time. They see a line differently: the page
 * shows it expanded, while the search compares its raw bytes.
 */
#include "programs/browse/browse_page.h"

#include <algorithm>
#include <string>

#include "programs/common/viewer_common/text_lines.h"
#include "programs/common/viewer_common/video_rows.h"

namespace browse {

void drawPage(uint8_t* firstRow, int rows, const uint8_t* text, size_t textLength,
              const std::vector<uint16_t>& lineStart, int32_t topLine) {
  for (int r = 0; r < rows; ++r) {
    uint8_t* row = firstRow + r * viewer::kRowBytes;
    viewer::blankRowCharacters(row, 0, viewer::kColumns - 1);
    // The sum is taken in 64 bits so that a large topLine cannot overflow. A line outside the
    // index leaves its row blank.
    const int64_t line = int64_t{topLine} + r;
    if (line < 0 || line >= static_cast<int64_t>(lineStart.size())) continue;
    const std::string shown =
        viewer::expandedLine(text, textLength, lineStart[static_cast<size_t>(line)], viewer::kColumns);
    viewer::writeRowCharacters(row, 0, shown.data(), static_cast<int>(shown.size()));
  }
}

std::optional<int32_t> findLine(const uint8_t* text, size_t textLength, const std::vector<uint16_t>& lineStart,
                                int32_t from, std::string_view needle) {
  for (size_t line = static_cast<size_t>(std::max(from, 0)); line < lineStart.size(); ++line) {
    // Both ends are held within the text: a line starting at 100 in a text of 130 bytes is
    // searched from 100 to 129.
    const size_t start = std::min<size_t>(lineStart[line], textLength);
    const size_t limit = std::min(textLength, start + kSearchedBytes);
    const uint8_t* end = std::find(text + start, text + limit, '\n');
    const std::string_view searched(reinterpret_cast<const char*>(text + start),
                                    static_cast<size_t>(end - (text + start)));
    if (searched.find(needle) != std::string_view::npos) return static_cast<int32_t>(line);
  }
  return std::nullopt;
}

}  // namespace browse
