#pragma once
#include <cstdint>

namespace pc {

// What a back end shows of the text side: the active page's 80 x 25 cells
// (character, attribute) and the mouse driver's text cursor, which is drawn by
// inverting the colours of the cell under the pointer and never written into memory.
struct TextScreen {
  const uint8_t* cells = nullptr;  // 80 * 25 * 2 bytes
  bool monochrome = false;         // mode 7: attributes as a monochrome adapter shows them
  int mouseColumn = -1;            // cell of the shown mouse cursor, -1 when hidden
  int mouseRow = -1;
  int cursorColumn = 0;  // the text cursor, where console output goes next
  int cursorRow = 0;
};

}  // namespace pc
