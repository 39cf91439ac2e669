/*
 * Moves the top line of a page by arithmetic on line numbers, for a document whose line count is
 * known. maxTopFor supplies the bound that applyPagingKey then keeps to.
 */
#include "programs/common/viewer_common/paging.h"

#include "platform/key_codes.h"

namespace viewer {

int32_t maxTopFor(int32_t lineCount, int32_t rows) { return lineCount > rows ? lineCount - rows : 0; }

bool applyPagingKey(uint16_t code, int32_t& topLine, int32_t maxTop, int32_t rows) {
  // With 23 rows this takes 46 lines. At 30 lines maxTop is 7: End and Down do nothing, while
  // PageDown still goes to 7.
  const bool longEnough = maxTop >= rows;
  switch (code) {
    case pc::keys::Home: topLine = 0; return true;
    case pc::keys::End:
      if (!longEnough) return false;
      topLine = maxTop;
      return true;
    case pc::keys::PageUp: topLine = topLine - rows > 0 ? topLine - rows : 0; return true;
    case pc::keys::PageDown: topLine = topLine + rows < maxTop && longEnough ? topLine + rows : maxTop; return true;
    case pc::keys::Up:
      if (topLine <= 0) return false;
      --topLine;
      return true;
    case pc::keys::Down:
      if (topLine >= maxTop || !longEnough) return false;
      ++topLine;
      return true;
    default: return false;
  }
}

}  // namespace viewer
