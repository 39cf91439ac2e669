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

// A file 16 bytes a row, as they are on disk. A row shows its offset in upper-case
// hexadecimal digits (at least 8, more when the file's size needs them), ": ", then
// its part: each byte as two digits and a space, "| ", then the bytes themselves. The
// last row holds only the bytes there are, with blanks in place of the missing digits.
class HexRows : public RowSpace {
 public:
  static constexpr size_t kRowBytes = 16;
  static constexpr size_t kPartLength = kRowBytes * 4 + 2;  // digits, "| ", bytes

  explicit HexRows(FileBytes& bytes);

  bool empty() override { return bytes_.size() == 0; }
  uint64_t last() override;
  std::optional<uint64_t> next(uint64_t row) override;
  std::optional<uint64_t> previous(uint64_t row) override;
  uint64_t rowAt(uint64_t offset) override;
  std::string shown(uint64_t row) override;
  // Looks in the rows' parts, not their offsets.
  std::optional<uint64_t> find(std::string_view needle, uint64_t from, Direction direction) override;

  // Appends the part of the row of the given bytes (at most 16) to out.
  static void appendPart(std::span<const uint8_t> bytes, std::string& out);
  // The number of offset digits for a file of size bytes.
  static int offsetDigits(uint64_t size);

 private:
  // The parts of up to `rows` rows from row first into out, kPartLength characters each,
  // the last padded with blanks.
  void formatRows(uint64_t first, size_t rows, std::string& out);
  // The row of a match at index of out, when it does not reach past its row's part.
  std::optional<uint64_t> rowOfMatch(uint64_t first, size_t index, size_t length);

  FileBytes& bytes_;
};

}  // namespace viewer
