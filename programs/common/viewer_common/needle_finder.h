#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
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
  NeedleFinder(const NeedleFinder&) = delete;
  NeedleFinder& operator=(const NeedleFinder&) = delete;

  size_t size() const { return needle_.size(); }
  // The first place at or after `from` where the whole needle lies in bytes.
  std::optional<size_t> first(std::span<const uint8_t> bytes, size_t from) const;
  // The last place where the whole needle lies in bytes before `end`.
  std::optional<size_t> last(std::span<const uint8_t> bytes, size_t end) const;

 private:
  std::string needle_;
  std::string reversed_;
  std::boyer_moore_horspool_searcher<std::string::const_iterator> forward_;
  std::boyer_moore_horspool_searcher<std::string::const_iterator> backward_;
};

}  // namespace viewer
