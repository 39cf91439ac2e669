#include "platform/terminal/scroll_finder.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/cp437.h"

namespace pc {
namespace {

// Rough byte counts of drawing: a cursor address, a jump along the row, a pen change,
// and the longest run of unchanged cells written over rather than jumped.
constexpr int kMoveBytes = 7;
constexpr int kJumpBytes = 4;
constexpr int kPenBytes = 6;
constexpr int kMinErasedCells = 4;
// The estimates err by some bytes a row: a scroll must save more than that to be sure.
constexpr int kMinSaving = 32;

static_assert(sizeof(CellLook) <= sizeof(uint64_t) && std::has_unique_object_representations_v<CellLook>,
              "a look hashes as the bytes it is made of");

uint64_t hashRow(std::span<const CellLook> row) {
  uint64_t hash = 14695981039346656037ull;
  for (const CellLook& look : row) {
    uint64_t cell = 0;
    std::memcpy(&cell, &look, sizeof look);
    hash = (hash ^ cell) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::optional<RowScroll> ScrollFinder::find(std::span<const CellLook> shown, std::span<const CellLook> wanted,
                                            int columns, int terminalRows, const CellLook& fill, size_t penBytes) {
  shown_ = shown;
  wanted_ = wanted;
  columns_ = columns;
  rows_ = columns > 0 ? static_cast<int>(std::min(shown.size(), wanted.size()) / columns) : 0;
  terminalRows_ = terminalRows;
  penBytes_ = penBytes;
  fillRow_.assign(static_cast<size_t>(columns), fill);
  best_.reset();
  bestSaving_ = kMinSaving;
  if (rows_ < 2) return best_;
  hashRows();
  costs_.assign(static_cast<size_t>(rows_ + 1) * rows_, -1);
  unscrolled_.resize(rows_);
  for (int row = 0; row < rows_; ++row) unscrolled_[row] = cost(row, row);
  for (int shift = 1 - rows_; shift < rows_; ++shift) {
    if (shift == 0) continue;
    // Runs of wanted rows that shown rows `shift` away match; each run is a band, and so
    // is the span from the first run to the last, the rows between them drawn. Only the
    // matched rows that differ now can save bytes.
    int first = -1;
    int last = -1;
    int runStart = -1;
    int runGain = 0;
    int spanGain = 0;
    for (int row = 0; row <= rows_; ++row) {
      const int from = row + shift;
      const bool match = row < rows_ && from >= 0 && from < rows_ && shownHash_[from] == wantedHash_[row];
      if (match) {
        if (runStart < 0) runStart = row;
        runGain += unscrolled_[row];
        continue;
      }
      if (runStart < 0) continue;
      if (runGain > bestSaving_) consider(band(runStart, row - 1, shift));
      if (first < 0) first = runStart;
      last = row - 1;
      spanGain += runGain;
      runStart = -1;
      runGain = 0;
    }
    if (first >= 0 && spanGain > bestSaving_) consider(band(first, last, shift));
  }
  return best_;
}

// The band whose rows from..to (of the new screen) show rows shift away.
RowScroll ScrollFinder::band(int from, int to, int shift) {
  return shift > 0 ? RowScroll{from, to + shift, shift} : RowScroll{from + shift, to, shift};
}

void ScrollFinder::hashRows() {
  shownHash_.resize(rows_);
  wantedHash_.resize(rows_);
  for (int row = 0; row < rows_; ++row) {
    shownHash_[row] = hashRow(shown_.subspan(static_cast<size_t>(row) * columns_, columns_));
    wantedHash_[row] = hashRow(wanted_.subspan(static_cast<size_t>(row) * columns_, columns_));
  }
  fillHash_ = hashRow(fillRow_);
}

void ScrollFinder::consider(const RowScroll& band) {
  // No more can be saved than the band's rows cost now.
  int saving = 0;
  for (int row = band.top; row <= band.bottom; ++row) saving += unscrolled_[row];
  if (saving <= bestSaving_) return;
  for (int row = band.top; row <= band.bottom && saving > bestSaving_; ++row) saving -= cost(source(band, row), row);
  if (saving <= bestSaving_) return;
  const std::string bytes = scroll_->bytes(band.top, band.bottom, band.shift, terminalRows_);
  if (bytes.empty()) return;
  saving -= static_cast<int>(bytes.size() + penBytes_);
  if (saving <= bestSaving_) return;
  bestSaving_ = saving;
  best_ = band;
}

int ScrollFinder::source(const RowScroll& band, int row) {
  const int from = row + band.shift;
  return from < band.top || from > band.bottom ? kFillRow : from;
}

int ScrollFinder::cost(int shownRow, int wantedRow) {
  const uint64_t shownHash = shownRow == kFillRow ? fillHash_ : shownHash_[shownRow];
  if (shownHash == wantedHash_[wantedRow]) return 0;
  int& known = costs_[static_cast<size_t>(shownRow + 1) * rows_ + wantedRow];
  if (known < 0) known = drawingCost(shownRow, wantedRow);
  return known;
}

int ScrollFinder::drawingCost(int shownRow, int wantedRow) const {
  const CellLook* shown = shownRow == kFillRow ? fillRow_.data() : &shown_[static_cast<size_t>(shownRow) * columns_];
  const CellLook* wanted = &wanted_[static_cast<size_t>(wantedRow) * columns_];
  const int end = erasedTail(shown, wanted);
  int bytes = 0;
  int lastDrawn = -1;
  const CellLook* pen = nullptr;
  const auto reach = [&](int column, const CellLook& look) {
    bytes += lastDrawn < 0 ? kMoveBytes : std::min(column - lastDrawn - 1, kJumpBytes);
    if (pen == nullptr || !pen->samePen(look)) bytes += kPenBytes;
    pen = &look;
    lastDrawn = column;
  };
  for (int column = 0; column < end; ++column) {
    if (shown[column] == wanted[column]) continue;
    reach(column, wanted[column]);
    bytes += static_cast<int>(cp437::utf8(wanted[column].glyph).size());
  }
  if (end < columns_) {
    reach(end, wanted[end]);
    bytes += eraseBytes_;
  }
  return bytes;
}

// Where the encoder erases the row's end rather than drawing it: from where the wanted row
// turns into blanks of one look to its end, when enough of them change. columns_ when not.
int ScrollFinder::erasedTail(const CellLook* shown, const CellLook* wanted) const {
  const CellLook& last = wanted[columns_ - 1];
  if (eraseBytes_ == 0 || last.glyph != ' ' || last.underline || last.reverse) return columns_;
  int start = columns_;
  while (start > 0 && wanted[start - 1] == last) --start;
  int changed = 0;
  for (int column = start; column < columns_; ++column) changed += !(shown[column] == wanted[column]);
  return changed >= kMinErasedCells ? start : columns_;
}

}  // namespace pc
