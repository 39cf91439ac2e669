#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "programs/common/viewer_common/file_bytes.h"
#include "programs/common/viewer_common/row_space.h"

namespace viewer {

// How a row's bytes become the text a search looks at. Carriage returns are always left
// out, as text-mode reading leaves them out.
struct TextRule {
  bool expandTabs = true;   // a tab as 5 spaces
  size_t limit = SIZE_MAX;  // characters kept from the start of the row
};

// The lines of a file as rows: a row ends after a line feed. A line that runs on for
// kLongRowBytes without one is also broken at each multiple of kLongRowBytes in the
// file that it runs past, so that the start of any row is found within a few times that
// many bytes, whatever the file holds. Lines shorter than that are never broken.
class TextRows : public RowSpace {
 public:
  static constexpr uint64_t kLongRowBytes = 64 * 1024;

  TextRows(FileBytes& bytes, TextRule searchRule);

  bool empty() override { return false; }
  uint64_t last() override;
  std::optional<uint64_t> next(uint64_t row) override;
  std::optional<uint64_t> previous(uint64_t row) override;
  uint64_t rowAt(uint64_t offset) override;
  // Tabs as 5 spaces, cut at 80 columns.
  std::string shown(uint64_t row) override;
  std::optional<uint64_t> find(std::string_view needle, uint64_t from, Direction direction) override;

  // The row's text under rule, without its line feed.
  std::string text(uint64_t row, TextRule rule);

 private:
  // Where the row starting at row ends: the offset of its line feed, or of its break or
  // the file's end; feed tells which.
  uint64_t rowEnd(uint64_t row, bool& feed);
  // The offset of the last line feed in [from, to), if any.
  std::optional<uint64_t> lastFeed(uint64_t from, uint64_t to);
  // The byte at offset, or -1 past the end.
  int byteAt(uint64_t offset);
  bool matches(uint64_t row, std::string_view needle);
  // Whether raw bytes can hide a match from a search of the bytes as they are: a
  // carriage return inside a line, or (when tabs become spaces) a tab.
  bool needsRowByRow(std::span<const uint8_t> chunk, bool tabsMatter) const;
  std::optional<uint64_t> findForward(std::string_view needle, uint64_t from);
  std::optional<uint64_t> findBackward(std::string_view needle, uint64_t before);

  FileBytes& bytes_;
  TextRule searchRule_;
};

}  // namespace viewer
