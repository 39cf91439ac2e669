#include "platform/terminal/terminal_scroll.h"

#include <initializer_list>

namespace pc {
namespace {

std::string repeated(const std::string& once, int n) {
  std::string out;
  if (once.empty()) return out;
  for (int i = 0; i < n; ++i) out += once;
  return out;
}

// The shortest of the non-empty strings, "" when all are.
std::string shortest(std::initializer_list<std::string> ways) {
  std::string best;
  for (const std::string& way : ways)
    if (!way.empty() && (best.empty() || way.size() < best.size())) best = way;
  return best;
}

// prefix then way, or "" when either is missing.
std::string both(const std::string& prefix, const std::string& way) {
  return prefix.empty() || way.empty() ? std::string() : prefix + way;
}

}  // namespace

std::string TerminalScroll::bytes(int top, int bottom, int shift, int rows) const {
  if (shift == 0 || top < 0 || bottom >= rows || bottom - top < (shift > 0 ? shift : -shift)) return {};
  return shortest({inRegion(top, bottom, shift, rows), byLineEdits(top, bottom, shift, rows)});
}

// Inside a scrolling region of the band: a scroll at its bottom (up) or top (down) row,
// or rows deleted or inserted at its top, which stays inside the region.
std::string TerminalScroll::inRegion(int top, int bottom, int shift, int rows) const {
  const TerminalCapabilities& caps = *caps_;
  std::string moved;
  if (shift > 0) {
    moved =
        shortest({both(caps.moveTo(bottom, 0), shortest({caps.forwardBy(shift), repeated(caps.scrollForward, shift)})),
                  both(caps.moveTo(top, 0), deleted(shift))});
  } else {
    moved = both(caps.moveTo(top, 0),
                 shortest({caps.reverseBy(-shift), repeated(caps.scrollReverse, -shift), inserted(-shift)}));
  }
  if (top == 0 && bottom == rows - 1) return moved;
  const std::string region = caps.region(top, bottom);
  const std::string whole = caps.region(0, rows - 1);
  return region.empty() || whole.empty() || moved.empty() ? std::string() : region + moved + whole;
}

// Without a region: rows deleted on one side of the band and as many inserted on the
// other, so that the rows below the band come back to their places.
std::string TerminalScroll::byLineEdits(int top, int bottom, int shift, int rows) const {
  const TerminalCapabilities& caps = *caps_;
  const int n = shift > 0 ? shift : -shift;
  const bool rowsBelow = bottom < rows - 1;
  const std::string atTop = caps.moveTo(top, 0);
  const std::string atBottom = caps.moveTo(bottom - n + 1, 0);
  if (shift > 0) {
    const std::string removed = both(atTop, deleted(n));
    return rowsBelow ? both(removed, both(atBottom, inserted(n))) : removed;
  }
  const std::string added = both(atTop, inserted(n));
  return rowsBelow ? both(both(atBottom, deleted(n)), added) : added;
}

std::string TerminalScroll::inserted(int n) const {
  return shortest({caps_->insertBy(n), repeated(caps_->insertLine, n)});
}

std::string TerminalScroll::deleted(int n) const {
  return shortest({caps_->deleteBy(n), repeated(caps_->deleteLine, n)});
}

}  // namespace pc
