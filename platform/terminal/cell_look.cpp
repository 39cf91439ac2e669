#include "platform/terminal/cell_look.h"

namespace pc {
namespace {

// PC colour order (blue 1, green 2, cyan 3, red 4, magenta 5, brown 6) to ANSI's
// (red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6); the bright half likewise.
constexpr uint8_t kAnsiOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

constexpr uint8_t kAnsiBlack = 0;
constexpr uint8_t kAnsiGrey = 7;
constexpr uint8_t kAnsiWhite = 15;

CellLook colourLook(uint8_t character, uint8_t attribute, int colours) {
  CellLook look;
  look.glyph = character;
  if (colours >= 16) {
    look.foreground = kAnsiOfPc[attribute & 0x0F];
    look.background = kAnsiOfPc[attribute >> 4];
  } else {
    look.foreground = kAnsiOfPc[attribute & 0x07];
    look.background = kAnsiOfPc[(attribute >> 4) & 0x07];
    look.bold = (attribute & 0x08) != 0;
  }
  return look;
}

// What a monochrome adapter makes of an attribute, drawn with colours where the
// terminal has them and with bold, underline and reverse where it has not.
CellLook monochromeLook(uint8_t character, uint8_t attribute, int colours) {
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = (attribute & 0x08) != 0;
  const bool invisible = foreground == 0 && background == 0;
  const bool reverse = foreground == 0 && background == 7;
  CellLook look;
  look.glyph = invisible ? 0x20 : character;
  look.underline = foreground == 1 && background == 0;
  if (colours < 8) {
    look.reverse = reverse;
    look.bold = bright && !invisible;
    return look;
  }
  if (invisible) {
    look.foreground = kAnsiBlack;
    look.background = kAnsiBlack;
  } else if (reverse) {
    look.foreground = kAnsiBlack;
    look.background = kAnsiGrey;
  } else {
    look.foreground = bright && colours >= 16 ? kAnsiWhite : kAnsiGrey;
    look.background = kAnsiBlack;
    look.bold = bright && colours < 16;
  }
  return look;
}

}  // namespace

bool CellLook::samePen(const CellLook& other) const {
  return foreground == other.foreground && background == other.background && bold == other.bold &&
         underline == other.underline && reverse == other.reverse;
}

CellLook lookOfCell(uint8_t character, uint8_t attribute, bool monochrome, int colours) {
  if (character == 0x00) character = 0x20;  // the same blank glyph
  if (monochrome || colours < 8) return monochromeLook(character, attribute, colours);
  return colourLook(character, attribute, colours);
}

}  // namespace pc
