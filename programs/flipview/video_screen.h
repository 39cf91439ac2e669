#pragma once
#include <cstdint>

namespace flipview {

// The text screen flipview draws on: the colour buffer, or the monochrome one in video
// mode 7, always from its first page.
class VideoScreen {
 public:
  VideoScreen();
  virtual ~VideoScreen() = default;

  int16_t rows() const { return rows_; }
  // The 80 cells of screen row `row` (from 0).
  uint8_t* row(int row) const;

  // Cells outside the 80 x 25 screen are ignored.
  void put(int column, int row, uint8_t character, uint8_t colour);
  void setRowColour(int row, uint8_t colour);

 private:
  uint8_t* video_;
  int16_t rows_ = 23;  // text rows of a page
};

}  // namespace flipview
