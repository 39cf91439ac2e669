/*
 * Finds the active text page and changes the character or colour bytes of a row, leaving the other
 * kind alone.
 */
#include "programs/common/viewer_common/video_rows.h"

#include "platform/pc_memory.h"

namespace viewer {

uint8_t* activeTextPage() {
  uint8_t mode = 0;
  uint8_t page = 0;
  pc::biosVideoState(mode, page);
  return pc::farPointer(mode == 7 ? pc::kMonoTextSegment : pc::kColorTextSegment,
                        static_cast<uint16_t>(page * pc::kTextPageBytes));
}

void setRowColour(uint8_t* row, uint8_t colour) {
  for (int column = 0; column < kColumns; ++column) row[column * 2 + 1] = colour;
}

void writeRowCharacters(uint8_t* row, int column, const char* text, int length) {
  for (int i = 0; i < length && column + i < kColumns; ++i) {
    // Text may start left of the row: with column -2 the first two characters are dropped and the
    // third lands in column 0.
    if (column + i >= 0) row[(column + i) * 2] = static_cast<uint8_t>(text[i]);
  }
}

void blankRowCharacters(uint8_t* row, int first, int last) {
  for (int column = first; column <= last && column < kColumns; ++column) {
    if (column >= 0) row[column * 2] = ' ';
  }
}

}  // namespace viewer
