#pragma once
#include <cstdint>

// Rows of a text page in video memory: 80 cells of character byte and colour byte.
namespace viewer {

constexpr int kColumns = 80;
constexpr int kRowBytes = kColumns * 2;
constexpr uint8_t kBarColour = 0x70;   // black on light grey: status, key and found rows
constexpr uint8_t kTextColour = 0x07;  // light grey on black

// The first cell of the active text page: the colour buffer, or the monochrome one in
// video mode 7, at the page the BIOS reports.
uint8_t* activeTextPage();
// Sets the colour byte of all 80 cells of row.
void setRowColour(uint8_t* row, uint8_t colour);
// Writes text into the character bytes of row from column on, cut at the row's end;
// colour bytes stay as they are.
void writeRowCharacters(uint8_t* row, int column, const char* text, int length);
// Blanks the character bytes of columns first to last (from 0, inclusive).
void blankRowCharacters(uint8_t* row, int first, int last);

}  // namespace viewer
