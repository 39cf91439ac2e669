/*
 * Searches byte spans for a fixed needle. The constructor prepares two skip tables; first() slides
 * a needle-sized window towards the end, last() towards the front. Each looks at one edge byte of
 * the window, compares the whole needle only when that byte fits, and otherwise moves on by the
 * byte's skip. Searching changes nothing in the object, so one finder can serve many spans.
 */
#include "programs/common/viewer_common/needle_finder.h"

#include <algorithm>
#include <cstring>

namespace viewer {

NeedleFinder::NeedleFinder(std::string_view needle) : needle_(needle) {
  const size_t n = needle_.size();
  // For "abc", forward skips are a 2, b 1 and 3 for other bytes, c included; backward skips are c
  // 2, b 1 and otherwise 3.
  forwardSkip_.fill(n);
  backwardSkip_.fill(n);
  // A byte's skip is its distance from the window's end (front) at its occurrence
  // nearest to it, the window's own last (first) byte left out.
  for (size_t i = 0; i + 1 < n; ++i) forwardSkip_[static_cast<uint8_t>(needle_[i])] = n - 1 - i;
  for (size_t i = n; i > 1; --i) backwardSkip_[static_cast<uint8_t>(needle_[i - 1])] = i - 1;
}

bool NeedleFinder::matchesAt(const uint8_t* at) const { return std::memcmp(at, needle_.data(), needle_.size()) == 0; }

std::optional<size_t> NeedleFinder::first(std::span<const uint8_t> bytes, size_t from) const {
  const size_t n = needle_.size();
  if (n == 0 || bytes.size() < n) return std::nullopt;
  const uint8_t last = static_cast<uint8_t>(needle_.back());
  for (size_t at = from; at <= bytes.size() - n;) {
    const uint8_t end = bytes[at + n - 1];
    if (end == last && matchesAt(bytes.data() + at)) return at;
    // A skip is at least 1, as the window's own last byte was left out of the table, so the loop
    // always advances.
    at += forwardSkip_[end];
  }
  return std::nullopt;
}

std::optional<size_t> NeedleFinder::last(std::span<const uint8_t> bytes, size_t end) const {
  const size_t n = needle_.size();
  end = std::min(end, bytes.size());
  if (n == 0 || end < n) return std::nullopt;
  const uint8_t first = static_cast<uint8_t>(needle_.front());
  for (size_t at = end - n;;) {
    const uint8_t start = bytes[at];
    if (start == first && matchesAt(bytes.data() + at)) return at;
    const size_t skip = backwardSkip_[start];
    // at is unsigned, so a skip larger than what is left in front would wrap round; it means that
    // no window remains.
    if (at < skip) return std::nullopt;
    at -= skip;
  }
}

}  // namespace viewer
