#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace viewer {

// The rows of a view of a file, found from the file's bytes when asked for rather than
// indexed, so that the ends and any place between cost the same. A row is named by the
// offset of its first byte; the first row starts at 0.
class RowSpace {
 public:
  enum class Direction { Forward, Backward };

  virtual ~RowSpace() = default;

  // True when the view has no row at all.
  virtual bool empty() = 0;
  virtual uint64_t last() = 0;
  virtual std::optional<uint64_t> next(uint64_t row) = 0;
  virtual std::optional<uint64_t> previous(uint64_t row) = 0;
  // The row that holds the byte at offset; the last row for an offset past the end.
  virtual uint64_t rowAt(uint64_t offset) = 0;
  // The row's characters as a page shows them, at most 80.
  virtual std::string shown(uint64_t row) = 0;
  // Forward: the first row from row `from` on whose searched text holds needle.
  // Backward: the last such row before row `from`.
  virtual std::optional<uint64_t> find(std::string_view needle, uint64_t from, Direction direction) = 0;
};

}  // namespace viewer
