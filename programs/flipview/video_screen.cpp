/*
 * Writes character and colour cells straight into text memory, at an address worked out once when
 * the screen object is made.
 */
#include "programs/flipview/video_screen.h"

#include "platform/pc_memory.h"
#include "programs/common/viewer_common/video_rows.h"

namespace flipview {
namespace {

uint8_t* firstTextPage() {
  uint8_t mode = 0;
  uint8_t page = 0;
  pc::biosVideoState(mode, page);
  return pc::farPointer(mode == 7 ? pc::kMonoTextSegment : pc::kColorTextSegment, 0);
}

bool onScreen(int column, int row) {
  return column >= 0 && column < pc::kTextColumns && row >= 0 && row < pc::kTextRows;
}

}  // namespace

VideoScreen::VideoScreen() : video_(firstTextPage()) {}

uint8_t* VideoScreen::row(int row) const { return video_ + row * viewer::kRowBytes; }

void VideoScreen::put(int column, int row, uint8_t character, uint8_t colour) {
  // Callers may go past an edge; without this test column 80 would land in the first cell of the
  // next row.
  if (!onScreen(column, row)) return;
  uint8_t* cell = video_ + row * viewer::kRowBytes + column * 2;
  cell[0] = character;
  cell[1] = colour;
}

void VideoScreen::setRowColour(int row, uint8_t colour) {
  // Column 0 always passes, so only the row is tested.
  if (onScreen(0, row)) viewer::setRowColour(this->row(row), colour);
}

}  // namespace flipview
