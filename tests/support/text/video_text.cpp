/*
 * Reads characters and attributes out of text-mode video memory. Every access goes through the
 * page the BIOS state names at that moment, so a mode or page switch between two calls changes
 * what is read.
 */
#include "tests/support/text/video_text.h"

#include "platform/cp437.h"
#include "platform/pc_memory.h"
#include "tests/support/text/text_format.h"

namespace test {
namespace {

const uint8_t* activePage() {
  uint8_t mode = 0, page = 0;
  pc::biosVideoState(mode, page);
  // Mode 7 keeps its text in the monochrome segment; pages follow one another kTextPageBytes
  // apart.
  return pc::farPointer(mode == 7 ? pc::kMonoTextSegment : pc::kColorTextSegment,
                        static_cast<uint16_t>(page * pc::kTextPageBytes));
}

// A cell is two bytes, character first and attribute second. Neither coordinate is checked here.
const uint8_t* cell(int column, int row) { return activePage() + (row * pc::kTextColumns + column) * 2; }

}  // namespace

std::string rowText(int row, int column, int width) {
  std::string out;
  for (int c = column; c < column + width && c < pc::kTextColumns; ++c) out += pc::cp437::utf8(cell(c, row)[0]);
  return out;
}

std::string screenText(int firstRow, int count) {
  std::string out;
  for (int row = firstRow; row < firstRow + count && row < pc::kTextRows; ++row) {
    std::string line = rowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (row > firstRow) out += '\n';
    out += line;
  }
  return out;
}

uint8_t charAt(int column, int row) { return cell(column, row)[0]; }

uint8_t attrAt(int column, int row) { return cell(column, row)[1]; }

std::string attrRun(int column, int row, int width) {
  return hexPairs(column, width, [row](int c) { return attrAt(c, row); });
}

}  // namespace test
