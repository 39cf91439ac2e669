#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/dos_files.h"

namespace viewer {

struct StatusFields {
  std::string_view name;  // exactly as typed on the command line
  pc::FileTime date;
  int64_t size = 0;
  uint8_t attribute = 0;
  std::string_view notice = {};  // shown after the attribute when not empty
};

// The characters of the status row: "File: <name>" from column 3, then the date, size
// and attribute fields at columns 26, 48 and 63 (counted from 1), each written over what
// came before it, as printing them one after another would leave them. A long name is
// cut at the screen edge. A size of nine digits or more moves the attribute on, a blank
// after the size; the notice follows the attribute after a blank, cut at the edge.
std::array<char, 80> statusLineText(const StatusFields& fields);

// Writes the status row into row (80 cells) and colours all of it black on light grey.
void drawStatusLine(uint8_t* row, const StatusFields& fields);

}  // namespace viewer
