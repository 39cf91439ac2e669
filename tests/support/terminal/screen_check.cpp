/*
 * Compares an emulated terminal with the PC text screen it should display: for each PC cell it
 * asks lookOfCell for the expected look and tests the emulator's cell against that. The scan goes
 * row by row and returns a description of the first difference, so an empty string means a match.
 */
#include "tests/support/terminal/screen_check.h"

#include <algorithm>
#include <sstream>

#include "platform/cp437.h"
#include "platform/pc_memory.h"
#include "platform/terminal/cell_look.h"
#include "platform/terminal/screen_encoder.h"

namespace test {
namespace {

int colourIndex(uint8_t colour) { return colour == pc::CellLook::kDefaultColour ? -1 : colour; }

bool shows(const TerminalCell& shown, const pc::CellLook& want) {
  return shown.ch == pc::cp437::toUnicode(want.glyph) && shown.foreground == colourIndex(want.foreground) &&
         shown.background == colourIndex(want.background) && shown.bold == want.bold &&
         shown.underline == want.underline && shown.reverse == want.reverse;
}

}  // namespace

std::string firstWrongCell(const VtermScreen& vterm, const pc::TextScreen& screen, int colours, int columns, int rows) {
  const bool small = columns < pc::kTextColumns || rows < pc::kTextRows - 1;
  // On 80 x 24 this gives rows 0 to 23; on 60 x 20 it gives rows 0 to 18, as row 19 then belongs
  // to the notice.
  const int checkedRows = std::min(rows, pc::kTextRows) - (small ? 1 : 0);
  for (int row = 0; row < checkedRows; ++row) {
    for (int column = 0; column < std::min(columns, pc::kTextColumns); ++column) {
      const uint8_t* cell = screen.cells + (row * pc::kTextColumns + column) * 2;
      const bool mouse = column == screen.mouseColumn && row == screen.mouseRow;
      // Flips the three colour bits of both halves and keeps bits 3 and 7, so 0x07 under the mouse
      // becomes 0x70.
      const auto attribute = static_cast<uint8_t>(mouse ? cell[1] ^ 0x77 : cell[1]);
      const pc::CellLook want = pc::lookOfCell(cell[0], attribute, screen.monochrome, colours);
      const TerminalCell shown = vterm.cell(column, row);
      if (shows(shown, want)) continue;
      std::ostringstream out;
      out << "cell (" << column << ", " << row << ") of char 0x" << std::hex << int(cell[0]) << " attr 0x"
          << int(attribute) << std::dec << " shows " << shown;
      return out.str();
    }
  }
  const std::string notice = std::string(pc::ScreenEncoder::kTooSmallNotice).substr(0, static_cast<size_t>(columns));
  if (small && vterm.trimmedRow(rows - 1) != notice) return "the last row shows \"" + vterm.trimmedRow(rows - 1) + "\"";
  return {};
}

}  // namespace test
