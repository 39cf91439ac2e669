#pragma once
#include <string>

#include "platform/text_screen.h"
#include "tests/support/terminal/vterm_screen.h"

namespace test {

// How the first cell of the screen that libvterm shows otherwise than the encoder draws
// it differs, "" when none does. Every cell of the PC screen that fits on a terminal of
// columns x rows counts, the mouse cursor's inverted (80 x 24 shows rows 0 to 23, with
// no hint); on a terminal smaller than that the last row must ask for a larger one.
std::string firstWrongCell(const VtermScreen& vterm, const pc::TextScreen& screen, int colours, int columns, int rows);

}  // namespace test
