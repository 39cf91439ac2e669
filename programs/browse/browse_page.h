#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The page and the search of browse, over the text and its line index in memory.
namespace browse {

constexpr int kPageRows = 23;
constexpr size_t kSearchedBytes = 80;  // the search looks at this many bytes of a line

// Writes the character bytes of the rows text rows starting at firstRow (160 bytes a
// row): line topLine + r on row r, tabs as 5 spaces, cut at 80 columns, blank-filled;
// rows past the last line are blank. Colour bytes are not touched.
void drawPage(uint8_t* firstRow, int rows, const uint8_t* text, size_t textLength,
              const std::vector<uint16_t>& lineStart, int32_t topLine);

// The first line from line `from` on whose first 80 bytes (up to its line feed, tabs
// as they are) hold needle; nullopt when none does.
std::optional<int32_t> findLine(const uint8_t* text, size_t textLength, const std::vector<uint16_t>& lineStart,
                                int32_t from, std::string_view needle);

}  // namespace browse
