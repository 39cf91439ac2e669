/*
 * Builds grids of text-mode cells, by parsing a dump or by sampling an emulated terminal, and
 * reports where two grids look different. Both sources fill the same row-by-row cell vector, so a
 * grid from one can be compared with a grid from the other. Glyphs stay code page 437 codes until
 * they are printed as UTF-8. Equality is judged by appearance, so cells holding different bytes
 * can still match.
 */
#include "tests/support/text/text_cells.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/cp437.h"
#include "tests/support/terminal/vterm_screen.h"
#include "tests/support/text/text_format.h"

namespace test {
namespace {

constexpr int kDumpColumns = 80;
constexpr int kDumpRows = 25;

// The views point into text, which must outlive them. A final newline adds no empty line: "a\nb\n"
// gives two lines, while "a\n\nb" gives three.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// The glyphs of one dump row: each character of the row is the glyph of one code.
bool parseGlyphRow(std::string_view row, std::vector<TextCells::Cell>& cells, size_t first) {
  for (int column = 0; column < kDumpColumns; ++column) {
    // takeUtf8 reads the first byte unconditionally, so a row that is too short has to be caught
    // before the call.
    if (row.empty()) return false;
    const int code = pc::cp437::fromUnicode(takeUtf8(row));
    if (code < 0) return false;
    cells[first + column].glyph = code;
  }
  // Anything left after 80 characters makes the row too long; its byte length says nothing, as a
  // glyph may take several bytes.
  return row.empty();
}

bool parseAttrRow(std::string_view row, std::vector<TextCells::Cell>& cells, size_t first) {
  // The pairs stand without separators, so a row is exactly 160 bytes and column 3 is read from
  // bytes 6 and 7.
  if (row.size() != 2 * kDumpColumns) return false;
  for (int column = 0; column < kDumpColumns; ++column) {
    unsigned value = 0;
    if (std::sscanf(std::string(row.substr(2 * column, 2)).c_str(), "%2x", &value) != 1) return false;
    cells[first + column].attr = static_cast<uint8_t>(value);
  }
  return true;
}

bool isBlank(int glyph) { return glyph == 0x00 || glyph == 0x20 || glyph == 0xFF; }

bool looksSame(const TextCells::Cell& a, const TextCells::Cell& b, bool compareAttr) {
  // A blank shows no foreground, so only the high four bits count: blanks with 0x07 and 0x0F
  // match, 0x07 and 0x17 do not.
  if (isBlank(a.glyph) && isBlank(b.glyph)) return !compareAttr || (a.attr >> 4) == (b.attr >> 4);
  return a.glyph == b.glyph && (!compareAttr || a.attr == b.attr);
}

std::string glyphText(int glyph) {
  // Without the test, -1 would be cast to 0xFF and print as a real code page 437 character.
  return glyph < 0 ? std::string("?") : std::string(pc::cp437::utf8(static_cast<uint8_t>(glyph)));
}

std::string describeCell(const TextCells::Cell& cell) {
  return "'" + glyphText(cell.glyph) + "' " + hexByte(cell.attr);
}

}  // namespace

TextCells::TextCells(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows) {}

std::optional<TextCells> TextCells::fromDump(std::string_view dump) {
  const std::vector<std::string_view> rows = lines(dump);
  if (rows.size() < 2 * kDumpRows + 1 || !rows[kDumpRows].empty()) return std::nullopt;
  TextCells cells(kDumpColumns, kDumpRows);
  for (int row = 0; row < kDumpRows; ++row) {
    const size_t first = static_cast<size_t>(row) * kDumpColumns;
    if (!parseGlyphRow(rows[row], cells.cells_, first)) return std::nullopt;
    if (!parseAttrRow(rows[kDumpRows + 1 + row], cells.cells_, first)) return std::nullopt;
  }
  return cells;
}

TextCells TextCells::fromTerminal(const VtermScreen& term, int columns, int rows) {
  // Clamped before use because columns is also the row stride of the new grid; the result may be
  // smaller than asked for.
  columns = std::min(columns, term.columns());
  rows = std::min(rows, term.rows());
  TextCells cells(columns, rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const TerminalCell cell = term.cell(column, row);
      cells.cells_[static_cast<size_t>(row) * columns + column] = Cell{cell.cp437, cell.attr()};
    }
  }
  return cells;
}

std::string TextCells::text(int column, int row, int width) const {
  const int end = width < 0 ? columns_ : std::min(columns_, column + width);
  std::string out;
  for (int c = column; c < end; ++c) out += glyphText(at(c, row).glyph);
  return out;
}

std::string TextCells::attrRun(int column, int row, int width) const {
  // Unlike text(), this does not cut the run at the row's end, so column + width must stay within
  // columns().
  return hexPairs(column, width, [&](int c) { return at(c, row).attr; });
}

TextCells TextCells::cropped(int columns, int rows) const {
  TextCells out(std::min(columns, columns_), std::min(rows, rows_));
  for (int row = 0; row < out.rows_; ++row)
    for (int column = 0; column < out.columns_; ++column)
      out.cells_[static_cast<size_t>(row) * out.columns_ + column] = at(column, row);
  return out;
}

std::string TextCells::differencesFrom(const TextCells& expected, const std::vector<CellPosition>& ignoredAttrs,
                                       int limit) const {
  const auto ignored = [&](int column, int row) {
    return std::any_of(ignoredAttrs.begin(), ignoredAttrs.end(),
                       [&](const CellPosition& p) { return p.column == column && p.row == row; });
  };
  std::ostringstream out;
  int count = 0;
  for (int row = 0; row < std::min(rows_, expected.rows_); ++row) {
    for (int column = 0; column < std::min(columns_, expected.columns_); ++column) {
      const Cell& want = expected.at(column, row);
      const Cell& got = at(column, row);
      // An ignored position still has its glyph compared; only its attribute is left out.
      if (looksSame(want, got, !ignored(column, row))) continue;
      // Counting goes on past limit so that the last line gives the true total: 15 differences
      // with a limit of 12 print 12 lines and then the count 15.
      if (++count <= limit)
        out << "(" << column << "," << row << ") expected " << describeCell(want) << ", got " << describeCell(got)
            << "\n";
    }
  }
  if (count > limit) out << "... " << count << " cells differ in all\n";
  return out.str();
}

}  // namespace test
