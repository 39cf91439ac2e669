#pragma once
#include <cstdint>
#include <string>

// Reading the text screen in tests: rows as UTF-8 text (code page 437 glyphs) and
// attributes, straight from the active page of video memory.
namespace test {

std::string rowText(int row, int column = 0, int width = 80);
// Rows first..first+count-1 joined with '\n', each cut of trailing blanks.
std::string screenText(int firstRow = 0, int count = 25);
uint8_t charAt(int column, int row);
uint8_t attrAt(int column, int row);
// The attributes of a run of cells as hexadecimal pairs separated by spaces ("70 70 08").
std::string attrRun(int column, int row, int width);

}  // namespace test
