/*
 * Composes the status row as 80 plain characters, then copies them to the screen cells and colours
 * the row. Fields are laid over a blank line at columns counted from 1, and a later field
 * overwrites an earlier one, so the order of the place calls matters: a name running past column
 * 25 loses its tail to the date.
 */
#include "programs/common/viewer_common/status_line.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "programs/common/viewer_common/video_rows.h"

namespace viewer {
namespace {

void place(std::array<char, 80>& line, int column, std::string_view text) {
  // Characters that would fall past column 80 are dropped; column must be at least 1.
  for (size_t i = 0; i < text.size() && column - 1 + i < line.size(); ++i) line[column - 1 + i] = text[i];
}

std::string formatted(const char* format, auto... values) {
  char buffer[40];
  const int length = std::snprintf(buffer, sizeof buffer, format, values...);
  // snprintf returns the length the full text would have had, or a negative number on failure, so
  // it is held to the 0 to 39 characters the buffer can contain.
  return std::string(buffer, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

}  // namespace

std::array<char, 80> statusLineText(const StatusFields& fields) {
  std::array<char, 80> line;
  line.fill(' ');
  place(line, 3, "File: ");
  place(line, 9, fields.name);
  place(line, 26,
        formatted("Date: %02u-%02u-%04u", unsigned{fields.date.month}, unsigned{fields.date.day},
                  unsigned{fields.date.year}));
  const std::string size = formatted("Size: %lld", static_cast<long long>(fields.size));
  // Eight digits make the size field 14 long, and 48 + 14 + 1 is 63, the usual column; nine digits
  // give 64.
  const int attributeColumn = std::max(63, 48 + static_cast<int>(size.size()) + 1);
  const std::string_view attribute = fields.attribute == pc::kReadOnlyAttribute ? "Attr: R" : "Attr: R-W";
  place(line, 48, size);
  place(line, attributeColumn, attribute);
  if (!fields.notice.empty()) place(line, attributeColumn + static_cast<int>(attribute.size()) + 1, fields.notice);
  return line;
}

void drawStatusLine(uint8_t* row, const StatusFields& fields) {
  const std::array<char, 80> text = statusLineText(fields);
  writeRowCharacters(row, 0, text.data(), static_cast<int>(text.size()));
  setRowColour(row, kBarColour);
}

}  // namespace viewer
