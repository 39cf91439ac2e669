#include "programs/common/viewer_common/video_rows.h"

namespace viewer {

void setRowColour(uint8_t* row, uint8_t colour) {
  for (int column = 0; column < kColumns; ++column) row[column * 2 + 1] = colour;
}

void writeRowCharacters(uint8_t* row, int column, const char* text, int length) {
  for (int i = 0; i < length && column + i < kColumns; ++i) {
    if (column + i >= 0) row[(column + i) * 2] = static_cast<uint8_t>(text[i]);
  }
}

void blankRowCharacters(uint8_t* row, int first, int last) {
  for (int column = first; column <= last && column < kColumns; ++column) {
    if (column >= 0) row[column * 2] = ' ';
  }
}

}  // namespace viewer
