#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/terminal/cell_look.h"
#include "platform/terminal/terminal_scroll.h"

namespace pc {

// Rows top..bottom moved by shift: up when shift > 0 (row r then shows what row r + shift
// showed), down when shift < 0.
struct RowScroll {
  int top = 0;
  int bottom = 0;
  int shift = 0;
  bool operator==(const RowScroll&) const = default;
};

// Finds a band of whole rows whose contents moved up or down between what a terminal
// shows and what it should show: rows are hashed, each shift's runs of matching rows
// are candidate bands, and the one that saves the most bytes wins. The byte counts
// are estimates; they only choose, the cells drawn afterwards make the screen right.
class ScrollFinder {
 public:
  // eraseBytes: what erasing a row's end in the pen's colours costs, 0 when it cannot.
  ScrollFinder(const TerminalScroll& scroll, int eraseBytes) : scroll_(&scroll), eraseBytes_(eraseBytes) {}

  // shown and wanted hold rows of `columns` looks. The terminal is terminalRows high; fill
  // is what the rows a scroll leaves behind show, penBytes what setting it costs. Empty
  // when no scroll plus drawing what still differs is cheaper than drawing it all.
  std::optional<RowScroll> find(std::span<const CellLook> shown, std::span<const CellLook> wanted, int columns,
                                int terminalRows, const CellLook& fill, size_t penBytes);

 private:
  static constexpr int kFillRow = -1;

  void hashRows();
  static RowScroll band(int from, int to, int shift);
  void consider(const RowScroll& band);
  // The rows of the band shown after the scroll: wanted row r then shows shown row source(r).
  static int source(const RowScroll& band, int row);
  int cost(int shownRow, int wantedRow);
  int drawingCost(int shownRow, int wantedRow) const;
  int erasedTail(const CellLook* shown, const CellLook* wanted) const;

  const TerminalScroll* scroll_;
  int eraseBytes_;
  std::span<const CellLook> shown_;
  std::span<const CellLook> wanted_;
  std::vector<CellLook> fillRow_;
  int columns_ = 0;
  int rows_ = 0;
  int terminalRows_ = 0;
  size_t penBytes_ = 0;
  std::vector<uint64_t> shownHash_;
  std::vector<uint64_t> wantedHash_;
  uint64_t fillHash_ = 0;
  std::vector<int> unscrolled_;  // per row, the bytes of drawing it over what is shown
  std::vector<int> costs_;       // drawing costs met so far, -1 when not yet known
  int bestSaving_ = 0;
  std::optional<RowScroll> best_;
};

}  // namespace pc
