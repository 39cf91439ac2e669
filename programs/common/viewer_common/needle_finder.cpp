#include "programs/common/viewer_common/needle_finder.h"

#include <algorithm>
#include <iterator>

namespace viewer {

NeedleFinder::NeedleFinder(std::string_view needle)
    : needle_(needle),
      reversed_(needle.rbegin(), needle.rend()),
      forward_(needle_.begin(), needle_.end()),
      backward_(reversed_.begin(), reversed_.end()) {}

std::optional<size_t> NeedleFinder::first(std::span<const uint8_t> bytes, size_t from) const {
  if (from >= bytes.size()) return std::nullopt;
  const char* begin = reinterpret_cast<const char*>(bytes.data());
  const char* end = begin + bytes.size();
  const auto [found, foundEnd] = forward_(begin + from, end);
  if (found == end && foundEnd == end) return std::nullopt;
  return static_cast<size_t>(found - begin);
}

std::optional<size_t> NeedleFinder::last(std::span<const uint8_t> bytes, size_t end) const {
  end = std::min(end, bytes.size());
  const char* begin = reinterpret_cast<const char*>(bytes.data());
  const std::reverse_iterator<const char*> from(begin + end);
  const std::reverse_iterator<const char*> to(begin);
  const auto [found, foundEnd] = backward_(from, to);
  if (found == to) return std::nullopt;
  // found points at the needle's last byte, read backwards; foundEnd one before its first.
  return static_cast<size_t>(foundEnd.base() - begin);
}

}  // namespace viewer
