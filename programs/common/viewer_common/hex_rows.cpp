/*
 * Shows a file as rows of hex digits and characters, and moves and searches by those rows. A row
 * is named by the file offset of its first byte, a multiple of kRowBytes. The search looks at the
 * text as shown, not at the file's bytes: find has formatRows build a batch of rows, scans it with
 * a NeedleFinder and turns a hit back into a row with rowOfMatch. The offset that shown puts
 * before a row is not part of the searched text.
 */
#include "programs/common/viewer_common/hex_rows.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "programs/common/viewer_common/needle_finder.h"
#include "programs/common/viewer_common/video_rows.h"

namespace viewer {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr size_t kRowsPerBatch = 4096;

std::span<const uint8_t> asBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

HexRows::HexRows(FileBytes& bytes) : bytes_(bytes) {}

uint64_t HexRows::last() { return empty() ? 0 : rowAt(bytes_.size() - 1); }

std::optional<uint64_t> HexRows::next(uint64_t row) {
  // A file that ends exactly where this row ends has no next row, hence >= and not >.
  if (row + kRowBytes >= bytes_.size()) return std::nullopt;
  return row + kRowBytes;
}

std::optional<uint64_t> HexRows::previous(uint64_t row) {
  if (row == 0) return std::nullopt;
  // A row past the end, as after the file shrank, leads to the last row. If the file is now empty,
  // the subtraction wraps to the largest value, which rowAt answers with last(), 0.
  return rowAt(std::min(row, bytes_.size()) - 1);
}

uint64_t HexRows::rowAt(uint64_t offset) {
  if (offset >= bytes_.size()) return last();
  return offset / kRowBytes * kRowBytes;
}

int HexRows::offsetDigits(uint64_t size) {
  // The largest offset counts, not the size: a file of 0x100000000 bytes ends at offset FFFFFFFF
  // and needs 8 digits, one byte more needs 9. The bound of 16 in the loop also keeps the shift
  // below 64 bits.
  const uint64_t largest = size > 0 ? size - 1 : 0;
  int digits = 8;
  while (digits < 16 && (largest >> (digits * 4)) != 0) ++digits;
  return digits;
}

void HexRows::appendPart(std::span<const uint8_t> bytes, std::string& out) {
  const size_t at = out.size();
  // Blanks for a full row go in first, so a short last row still has its bar and characters in the
  // same columns.
  out.append(kRowBytes * 3, ' ');
  for (size_t k = 0; k < bytes.size() && k < kRowBytes; ++k) {
    out[at + k * 3] = kDigits[bytes[k] >> 4];
    out[at + k * 3 + 1] = kDigits[bytes[k] & 0x0F];
  }
  out += "| ";
  out.append(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), kRowBytes));
}

std::string HexRows::shown(uint64_t row) {
  uint8_t rowBytes[kRowBytes];
  const size_t length = bytes_.read(row, rowBytes, kRowBytes);
  char offset[24];
  std::snprintf(offset, sizeof offset, "%0*llX: ", offsetDigits(bytes_.size()), static_cast<unsigned long long>(row));
  std::string text = offset;
  appendPart({rowBytes, length}, text);
  if (text.size() > static_cast<size_t>(kColumns)) text.resize(kColumns);
  return text;
}

void HexRows::formatRows(uint64_t first, size_t rows, std::string& out) {
  std::vector<uint8_t> raw(rows * kRowBytes);
  const size_t length = bytes_.read(first, raw.data(), raw.size());
  // Rounded up, so a partly filled last row is formatted too; rows past the end of the file are
  // not.
  const size_t formatted = (length + kRowBytes - 1) / kRowBytes;
  out.clear();
  for (size_t r = 0; r < formatted; ++r) {
    const std::span<const uint8_t> rowBytes(raw.data() + r * kRowBytes, std::min(kRowBytes, length - r * kRowBytes));
    appendPart(rowBytes, out);
    // Each row is brought to the same length, so row r starts at r * kPartLength, which rowOfMatch
    // relies on to find the row of a hit.
    out.resize((r + 1) * kPartLength, ' ');
  }
}

// Refuses a hit that runs past the row's real text, either into the next row or into the padding
// after a short one. The text is three characters a byte, the two of the bar, then one character a
// byte.
std::optional<uint64_t> HexRows::rowOfMatch(uint64_t first, size_t index, size_t length) {
  const size_t r = index / kPartLength;
  const uint64_t row = first + r * kRowBytes;
  // The inner min keeps the subtraction from wrapping if the file shrank below this row.
  const uint64_t rowLength = std::min<uint64_t>(kRowBytes, bytes_.size() - std::min(row, bytes_.size()));
  const size_t partLength = kRowBytes * 3 + 2 + static_cast<size_t>(rowLength);
  if (index + length > r * kPartLength + partLength) return std::nullopt;
  return row;
}

// Formats a batch of rows at a time and looks for the needle in it, keeping the matches
// that lie inside one row's part.
std::optional<uint64_t> HexRows::find(std::string_view needle, uint64_t from, Direction direction) {
  const bool forward = direction == Direction::Forward;
  // An empty needle matches any row, so it gives the starting row forward and the row before it
  // backward.
  if (needle.empty()) return forward ? (empty() ? std::nullopt : std::optional<uint64_t>(from)) : previous(from);
  if (needle.size() > kPartLength) return std::nullopt;
  const NeedleFinder finder(needle);
  std::string batch;
  constexpr uint64_t kBatchBytes = kRowsPerBatch * kRowBytes;
  if (forward) {
    // from must be the start of a row, as results are counted from it in whole rows. A batch ends
    // between rows, where no match may lie across, so the batches need no overlap.
    for (uint64_t first = from; first < bytes_.size(); first += kBatchBytes) {
      formatRows(first, kRowsPerBatch, batch);
      const std::span<const uint8_t> text = asBytes(batch);
      // After a refused hit the scan goes on one character later, so an overlapping match is not
      // missed.
      for (std::optional<size_t> hit = finder.first(text, 0); hit; hit = finder.first(text, *hit + 1)) {
        if (const auto row = rowOfMatch(first, *hit, needle.size())) return row;
      }
    }
    return std::nullopt;
  }
  for (uint64_t end = std::min(from, bytes_.size()); end > 0;) {
    // Rounding down to a row start may make the batch a little longer than kBatchBytes, but keeps
    // its rows aligned.
    const uint64_t first = end > kBatchBytes ? rowAt(end - kBatchBytes) : 0;
    formatRows(first, static_cast<size_t>((end - first + kRowBytes - 1) / kRowBytes), batch);
    const std::span<const uint8_t> text = asBytes(batch);
    // Going back, the limit is where a match must end. A refused hit at 100 of length 4 sets it to
    // 103, so the next one starts at 99 or before.
    for (std::optional<size_t> hit = finder.last(text, text.size()); hit;
         hit = finder.last(text, *hit + needle.size() - 1)) {
      if (const auto row = rowOfMatch(first, *hit, needle.size())) return row;
    }
    end = first;
  }
  return std::nullopt;
}

}  // namespace viewer
