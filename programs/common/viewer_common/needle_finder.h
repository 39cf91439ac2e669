#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace viewer {

// Finds a non-empty needle in spans of bytes, from the front or from the back, with the
// Boyer-Moore-Horspool skip: most bytes of a long text are never looked at.
class NeedleFinder {
 public:
  explicit NeedleFinder(std::string_view needle);

  // The first place at or after `from` where the whole needle lies in bytes.
  std::optional<size_t> first(std::span<const uint8_t> bytes, size_t from) const;
  // The last place where the whole needle lies in bytes before `end`.
  std::optional<size_t> last(std::span<const uint8_t> bytes, size_t end) const;

 private:
  bool matchesAt(const uint8_t* at) const;

  std::string needle_;
  // How far a window may move on when it ends (forward) or starts (backward) with a byte.
  std::array<size_t, 256> forwardSkip_;
  std::array<size_t, 256> backwardSkip_;
};

}  // namespace viewer
