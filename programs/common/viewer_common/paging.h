#pragma once
#include <cstdint>

namespace viewer {

// The largest top line for a document of lineCount lines shown rows at a time.
int32_t maxTopFor(int32_t lineCount, int32_t rows);

// Applies a paging key (Home, End, PgUp, PgDn, Up, Down as BIOS codes) to topLine.
// End and Down move only when maxTop is at least rows. Returns true when the page is
// to be redrawn; false for a key that does nothing here.
bool applyPagingKey(uint16_t code, int32_t& topLine, int32_t maxTop, int32_t rows);

}  // namespace viewer
