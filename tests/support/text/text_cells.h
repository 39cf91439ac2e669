#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class VtermScreen;

struct CellPosition {
  int column = 0;
  int row = 0;
};

// A text screen as the user sees it, cell by cell: the code page 437 glyph (-1 for a
// character code page 437 has none of) and the attribute byte. Read from a VPC_DUMP
// file or from what a terminal shows, so that the two can be compared.
class TextCells {
 public:
  struct Cell {
    int glyph = 0x20;
    uint8_t attr = 0x07;
  };

  // The dump format of VPC_DUMP: 25 rows of 80 characters, an empty line, 25 rows of
  // 80 attribute bytes in hexadecimal. Nothing when the text is not such a dump.
  static std::optional<TextCells> fromDump(std::string_view dump);
  // The top-left columns x rows cells of what the terminal shows.
  static TextCells fromTerminal(const VtermScreen& term, int columns = 80, int rows = 25);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Cell& at(int column, int row) const { return cells_[static_cast<size_t>(row) * columns_ + column]; }
  // The glyphs of a run of cells as UTF-8 ('?' for a cell without one); width -1 runs
  // to the end of the row.
  std::string text(int column, int row, int width = -1) const;
  // The attributes of a run of cells as hexadecimal pairs separated by spaces ("70 70 08").
  std::string attrRun(int column, int row, int width) const;
  // The top-left part, for a terminal that shows only that much.
  TextCells cropped(int columns, int rows) const;

  // The cells of the common area that look different from expected's, as lines of
  // "(column,row) expected ... got ...", at most limit of them and then a count; empty
  // when they all look the same. Blanks look the same whatever their foreground. The
  // attribute of an ignored cell (the mouse cursor's, say) is not compared.
  std::string differencesFrom(const TextCells& expected, const std::vector<CellPosition>& ignoredAttrs = {},
                              int limit = 12) const;

 private:
  TextCells(int columns, int rows);

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
};

}  // namespace test
