#pragma once
#include <cstdint>
#include <optional>

#include "programs/common/viewer_common/row_space.h"

// The paging rules of the viewers over rows found on demand: the same moves as over a
// line index, each costing a few pages' worth of rows whatever the file's size.
namespace viewer {

// The row count rows on from row; nullopt when the view ends before.
std::optional<uint64_t> rowsOn(RowSpace& rows, uint64_t row, int count);
// The row count rows back from row, or the first row.
uint64_t rowsBack(RowSpace& rows, uint64_t row, int count);
// The largest top row of a page of pageRows rows: the last page's first row.
uint64_t lastPageTop(RowSpace& rows, int pageRows);
// How many rows from top to row (row on the page from top), at most limit.
int rowsBetween(RowSpace& rows, uint64_t top, uint64_t row, int limit);

// Applies a paging key (Home, End, PgUp, PgDn, Up, Down as BIOS codes) to the page's top
// row. End and Down move only when the view has at least twice pageRows rows. Returns
// true when the page is to be redrawn.
bool applyRowPagingKey(uint16_t code, RowSpace& rows, uint64_t& top, int pageRows);

// A top row that still fits the view after the file changed: the start of the row it now
// falls in, and no further down than the last page's first row.
uint64_t settledTop(RowSpace& rows, uint64_t top, int pageRows);

}  // namespace viewer
