/*
 * Pages through rows that can be reached only by stepping from one to its neighbour, with no row
 * count to calculate from. Questions such as whether a full page follows are answered by walking a
 * limited number of rows, so the cost does not grow with the file. Row arguments are offsets of
 * row starts; settledTop restores that rule for the top row after the file has changed.
 */
#include "programs/common/viewer_common/row_paging.h"

#include "platform/key_codes.h"

namespace viewer {

std::optional<uint64_t> rowsOn(RowSpace& rows, uint64_t row, int count) {
  // Without this test, a count of 0 would return a row that does not exist.
  if (rows.empty()) return std::nullopt;
  std::optional<uint64_t> at = row;
  for (int i = 0; i < count && at; ++i) at = rows.next(*at);
  return at;
}

uint64_t rowsBack(RowSpace& rows, uint64_t row, int count) {
  for (int i = 0; i < count; ++i) {
    const std::optional<uint64_t> before = rows.previous(row);
    if (!before) break;
    row = *before;
  }
  return row;
}

uint64_t lastPageTop(RowSpace& rows, int pageRows) { return rowsBack(rows, rows.last(), pageRows - 1); }

int rowsBetween(RowSpace& rows, uint64_t top, uint64_t row, int limit) {
  int count = 0;
  for (std::optional<uint64_t> at = top; at && *at < row && count < limit; at = rows.next(*at)) ++count;
  return count;
}

bool applyRowPagingKey(uint16_t code, RowSpace& rows, uint64_t& top, int pageRows) {
  // At least 2 x pageRows rows in all: the last page's top is pageRows rows or more down.
  const auto longEnough = [&] { return rowsOn(rows, 0, 2 * pageRows - 1).has_value(); };
  switch (code) {
    case pc::keys::Home: top = 0; return true;
    case pc::keys::End:
      if (!longEnough()) return false;
      top = lastPageTop(rows, pageRows);
      return true;
    case pc::keys::PageUp: top = rowsBack(rows, top, pageRows); return true;
    case pc::keys::PageDown:
      // With 100 rows and pages of 23, the last page starts at row 77. From row 53, row 99 exists
      // and the top moves to 76; from 54 there is no row 100, so it goes to 77.
      if (rowsOn(rows, top, 2 * pageRows) && longEnough()) {
        top = *rowsOn(rows, top, pageRows);
      } else {
        top = lastPageTop(rows, pageRows);
      }
      return true;
    case pc::keys::Up:
      if (const std::optional<uint64_t> before = rows.previous(top)) {
        top = *before;
        return true;
      }
      return false;
    case pc::keys::Down:
      // A row just below the page must exist, which also guarantees that next(top) has a value to
      // dereference.
      if (!rowsOn(rows, top, pageRows) || !longEnough()) return false;
      top = *rows.next(top);
      return true;
    default: return false;
  }
}

uint64_t settledTop(RowSpace& rows, uint64_t top, int pageRows) {
  if (rows.empty()) return 0;
  // The old top may now lie past the end or inside a row, so it is moved to a row start before any
  // walk begins from it.
  top = rows.rowAt(top);
  // If fewer than pageRows rows remain from here, the page moves up to end at the last row, or to
  // start at the first in a short file.
  if (!rowsOn(rows, top, pageRows - 1)) top = lastPageTop(rows, pageRows);
  return top;
}

}  // namespace viewer
