/*
 * Treats a file of any size as rows named by the offset of their first byte, and steps through,
 * reads and searches them without an index. rowAt finds the row holding an offset by looking back
 * for a line feed, and last and previous rest on it; next looks forward through rowEnd. Both
 * directions must agree on where a long line breaks, or stepping back would land on other rows
 * than stepping on. A search reads large chunks to find candidates, but matches has the final say
 * on a row.
 */
#include "programs/common/viewer_common/text_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "programs/common/viewer_common/needle_finder.h"
#include "programs/common/viewer_common/text_lines.h"
#include "programs/common/viewer_common/video_rows.h"

namespace viewer {
namespace {

constexpr size_t kSearchChunkBytes = 1 << 20;

// The first multiple of kLongRowBytes at least kLongRowBytes past row: where a row
// without a line feed breaks.
uint64_t breakAfter(uint64_t row) {
  constexpr uint64_t step = TextRows::kLongRowBytes;
  // Row 0 breaks at 65,536, but row 1 only at 131,072, since 65,536 would be one byte short of a
  // full step.
  return (row + step + step - 1) / step * step;
}

bool holds(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

}  // namespace

TextRows::TextRows(FileBytes& bytes, TextRule searchRule) : bytes_(bytes), searchRule_(searchRule) {}

uint64_t TextRows::rowEnd(uint64_t row, bool& feed) {
  const uint64_t end = std::min(bytes_.size(), breakAfter(row));
  for (uint64_t at = row; at < end;) {
    std::span<const uint8_t> span = bytes_.from(at);
    if (span.empty()) break;
    span = span.first(static_cast<size_t>(std::min<uint64_t>(span.size(), end - at)));
    if (const void* found = std::memchr(span.data(), '\n', span.size())) {
      feed = true;
      return at + static_cast<uint64_t>(static_cast<const uint8_t*>(found) - span.data());
    }
    at += span.size();
  }
  feed = false;
  return std::min(end, bytes_.size());
}

std::optional<uint64_t> TextRows::next(uint64_t row) {
  bool feed = false;
  const uint64_t end = rowEnd(row, feed);
  // When the file ends in a line feed this gives its size, the start of the empty last row.
  if (feed) return end + 1;
  if (end >= bytes_.size()) return std::nullopt;
  // A line feed right at the break ends the line there, rather than an empty row.
  return end + (byteAt(end) == '\n');
}

int TextRows::byteAt(uint64_t offset) {
  const std::span<const uint8_t> span = bytes_.from(offset);
  return span.empty() ? -1 : span[0];
}

std::optional<uint64_t> TextRows::lastFeed(uint64_t from, uint64_t to) {
  for (uint64_t at = to; at > from;) {
    std::span<const uint8_t> span = bytes_.before(at);
    if (span.empty()) break;
    const uint64_t spanStart = at - span.size();
    if (spanStart < from) span = span.last(static_cast<size_t>(at - from));
    const auto found = std::find(span.rbegin(), span.rend(), '\n');
    if (found != span.rend()) return at - 1 - static_cast<uint64_t>(found - span.rbegin());
    at -= span.size();
  }
  return std::nullopt;
}

// An offset of 100,000 has 65,536 as its multiple. A line feed at 70,000 gives row 70,001; with
// the nearest one at 30,000 the row is 30,001, as that line first breaks at 131,072; with none
// before the offset, the row is 65,536. A line feed at offset itself does not start a row here,
// because it belongs to the row it ends.
uint64_t TextRows::rowAt(uint64_t offset) {
  if (offset >= bytes_.size()) return last();
  const uint64_t aligned = offset / kLongRowBytes * kLongRowBytes;
  if (const auto feed = lastFeed(aligned, offset)) return *feed + 1;
  if (aligned == 0) return 0;
  // The line runs back past the multiple: it breaks there unless it began less than
  // kLongRowBytes before it.
  if (const auto feed = lastFeed(aligned - kLongRowBytes, aligned)) return *feed + 1;
  // A line feed at the multiple closes the row before it, just as next skips it, so the answer is
  // that row.
  if (offset == aligned && byteAt(offset) == '\n') return rowAt(offset - 1);
  return aligned;
}

uint64_t TextRows::last() {
  const uint64_t size = bytes_.size();
  if (size == 0) return 0;
  if (byteAt(size - 1) == '\n') return size;
  return rowAt(size - 1);
}

std::optional<uint64_t> TextRows::previous(uint64_t row) {
  if (row == 0) return std::nullopt;
  // The byte before a row is part of its predecessor. In an empty file the subtraction wraps to
  // the largest offset, for which rowAt answers last.
  return rowAt(std::min(row, bytes_.size()) - 1);
}

std::string TextRows::text(uint64_t row, TextRule rule) {
  std::string out;
  const uint64_t end = std::min(bytes_.size(), breakAfter(row));
  for (uint64_t at = row; at < end && out.size() < rule.limit;) {
    std::span<const uint8_t> span = bytes_.from(at);
    if (span.empty()) break;
    span = span.first(static_cast<size_t>(std::min<uint64_t>(span.size(), end - at)));
    for (const uint8_t byte : span) {
      if (byte == '\n') return out;
      if (byte == '\r') continue;
      if (byte == '\t' && rule.expandTabs) {
        // out is still below the limit here, so the subtraction cannot wrap.
        out.append(std::min(kTabWidth, rule.limit - out.size()), ' ');
      } else {
        out.push_back(static_cast<char>(byte));
      }
      if (out.size() >= rule.limit) return out;
    }
    at += span.size();
  }
  return out;
}

std::string TextRows::shown(uint64_t row) { return text(row, {.expandTabs = true, .limit = kColumns}); }

bool TextRows::matches(uint64_t row, std::string_view needle) {
  return text(row, searchRule_).find(needle) != std::string::npos;
}

bool TextRows::needsRowByRow(std::span<const uint8_t> chunk, bool tabsMatter) const {
  if (tabsMatter && std::memchr(chunk.data(), '\t', chunk.size())) return true;
  for (const uint8_t* at = chunk.data(); at < chunk.data() + chunk.size(); ++at) {
    // A search for bc must find b, return, c, which the bytes as they are do not show; hence a
    // return inside a line calls for row by row.
    at = static_cast<const uint8_t*>(std::memchr(at, '\r', static_cast<size_t>(chunk.data() + chunk.size() - at)));
    if (at == nullptr) return false;
    // A return before a line feed ends a line's text in any case; one before the
    // chunk's end might not.
    if (at + 1 == chunk.data() + chunk.size() || at[1] != '\n') return true;
  }
  return false;
}

std::optional<uint64_t> TextRows::find(std::string_view needle, uint64_t from, Direction direction) {
  // The empty needle is in every row, so forward answers from itself and backward the row above
  // it.
  if (needle.empty()) return direction == Direction::Forward ? std::optional<uint64_t>(from) : previous(from);
  // A row's text never holds a line feed, nor a tab where tabs become spaces.
  if (holds(needle, '\n') || (searchRule_.expandTabs && holds(needle, '\t'))) return std::nullopt;
  return direction == Direction::Forward ? findForward(needle, from) : findBackward(needle, from);
}

// Reads the file a chunk at a time. Where the bytes as they are show every match, the
// needle is looked for in them and only the rows it is found in are tried; elsewhere
// each row is tried. Chunks overlap by the needle's length less one.
std::optional<uint64_t> TextRows::findForward(std::string_view needle, uint64_t from) {
  const NeedleFinder finder(needle);
  // A needle without a space cannot match part of an expanded tab, so tabs then hide nothing.
  const bool tabsMatter = searchRule_.expandTabs && holds(needle, ' ');
  std::vector<uint8_t> chunk(kSearchChunkBytes);
  for (uint64_t start = from; start < bytes_.size();) {
    const size_t length = bytes_.read(start, chunk.data(), chunk.size());
    const std::span<const uint8_t> bytes(chunk.data(), length);
    const uint64_t end = start + length;
    // With a needle of 4 bytes the next chunk starts 3 before this one's end, so a match lying
    // across the boundary is seen whole.
    uint64_t nextStart = end - std::min<uint64_t>(length, needle.size() - 1);
    if (needsRowByRow(bytes, tabsMatter)) {
      for (std::optional<uint64_t> row = std::max(rowAt(start), from); row && *row < end; row = next(*row)) {
        if (matches(*row, needle)) return row;
      }
    } else {
      for (std::optional<size_t> hit = finder.first(bytes, 0); hit;) {
        const uint64_t row = rowAt(start + *hit);
        // A hit can still fail, when it runs across a break or lies past the rule's limit. matches
        // judges the whole row, so after a failure the search goes on at the next one.
        if (matches(row, needle)) return row;
        const std::optional<uint64_t> after = next(row);
        if (!after) return std::nullopt;
        nextStart = std::max(nextStart, *after);
        hit = *after < end ? finder.first(bytes, static_cast<size_t>(*after - start)) : std::nullopt;
      }
    }
    if (end >= bytes_.size()) break;
    // At least one byte of progress keeps a needle longer than the chunk from holding the loop in
    // place.
    start = std::max(nextStart, start + 1);
  }
  return std::nullopt;
}

std::optional<uint64_t> TextRows::findBackward(std::string_view needle, uint64_t before) {
  const NeedleFinder finder(needle);
  const bool tabsMatter = searchRule_.expandTabs && holds(needle, ' ');
  std::vector<uint8_t> chunk(kSearchChunkBytes);
  for (uint64_t end = std::min(before, bytes_.size()); end > 0;) {
    const uint64_t start = end > chunk.size() ? end - chunk.size() : 0;
    const size_t length = bytes_.read(start, chunk.data(), static_cast<size_t>(end - start));
    if (length < end - start) {  // the file has shrunk under the search
      end = std::min(end, bytes_.size());
      continue;
    }
    const std::span<const uint8_t> bytes(chunk.data(), length);
    // The mirror of the forward overlap: the next chunk reaches needle.size() - 1 bytes into this
    // one, and end - 1 makes sure it moves.
    uint64_t nextEnd = std::min(end - 1, start + (needle.size() - 1));
    if (needsRowByRow(bytes, tabsMatter)) {
      for (std::optional<uint64_t> row = rowAt(end - 1); row; row = previous(*row)) {
        if (matches(*row, needle)) return row;
        if (*row <= start) break;
      }
    } else {
      for (std::optional<size_t> hit = finder.last(bytes, length); hit;) {
        const uint64_t row = rowAt(start + *hit);
        if (matches(row, needle)) return row;
        // The rejected row needs no second look, so the next chunk ends no later than its start.
        nextEnd = std::min(nextEnd, row);
        hit = row > start ? finder.last(bytes, static_cast<size_t>(row - start)) : std::nullopt;
      }
    }
    if (start == 0) break;
    end = nextEnd;
  }
  return std::nullopt;
}

}  // namespace viewer
