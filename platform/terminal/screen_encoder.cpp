#include "platform/terminal/screen_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/pc_memory.h"

namespace pc {
namespace {

constexpr uint8_t kNoticeAttribute = 0x70;
// The mouse driver's text cursor: the cell under the pointer with its colours inverted.
constexpr uint8_t kMouseCursorXor = 0x77;
// Writing over more unchanged cells than this is never shorter than a cursor move.
constexpr int kMaxRewrite = 8;
// An erase to the line end pays off from this many changed cells in the row's tail.
constexpr int kMinErasedCells = 4;

int knownOr(int value, int fallback) { return value > 0 ? value : fallback; }

uint64_t rowHash(const uint8_t* cells, int row) {
  const uint8_t* bytes = cells + static_cast<size_t>(row) * kTextColumns * 2;
  uint64_t hash = 14695981039346656037ull;
  for (int i = 0; i < kTextColumns * 2; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  return hash;
}

const uint8_t* cellAt(const TextScreen& screen, int row, int column) {
  return screen.cells + (row * kTextColumns + column) * 2;
}

// A blank that looks like the normal screen's own background on a dark terminal.
bool looksEmpty(const TextScreen& screen, const uint8_t* cell) {
  const uint8_t character = cell[0];
  const uint8_t attribute = cell[1];
  const bool blank = character == 0x00 || character == 0x20 || character == 0xFF;
  const bool underlined = screen.monochrome && (attribute & 0x07) == 1;
  return blank && (attribute & 0x70) == 0 && !underlined;
}

// The number of rows up to the last one that shows something besides empty blanks.
int shownRows(const TextScreen& screen, int width) {
  for (int row = kTextRows; row > 0; --row)
    for (int column = 0; column < width; ++column)
      if (!looksEmpty(screen, cellAt(screen, row - 1, column))) return row;
  return 0;
}

}  // namespace

ScreenEncoder::ScreenEncoder(const TerminalCapabilities& caps, int columns, int rows)
    : caps_(caps),
      penStrings_(caps_),
      scroll_(caps_),
      scrollFinder_(scroll_, caps_.backColourErase ? static_cast<int>(caps_.clearToLineEnd.size()) : 0),
      pen_(penStrings_) {
  resize(columns, rows);
}

void ScreenEncoder::resize(int columns, int rows) {
  columns_ = knownOr(columns, kTextColumns);
  rows_ = knownOr(rows, kTextRows);
  rowsKnown_ = rows > 0;
  visibleColumns_ = std::min(columns_, kTextColumns);
  visibleRows_ = std::min(rows_, kTextRows);
  if (!viewsPart()) top_ = 0;
  layoutNotice();
  shown_.assign(static_cast<size_t>(visibleColumns_) * visibleRows_, CellLook{});
  drawn_ = false;
  encodedValid_ = false;
}

bool ScreenEncoder::viewsPart() const { return rows_ == kTextRows - 1 && columns_ >= kTextColumns; }

void ScreenEncoder::setTop(int top) {
  top = viewsPart() ? std::clamp(top, 0, kTextRows - visibleRows_) : 0;
  if (top == top_) return;
  top_ = top;
  encodedValid_ = false;  // every row shows another PC row now
  topMoved_ = true;       // which a scroll may show best
}

void ScreenEncoder::setHint(std::string_view hint) {
  if (hint == hint_) return;
  hint_ = hint;
  const std::vector<std::string> before = notice_;
  layoutNotice();
  if (notice_ != before) encodedValid_ = false;  // the rows under the notice must be compared anew
}

void ScreenEncoder::layoutNotice() {
  notice_.clear();
  if (columns_ < kTextColumns || (rows_ < kTextRows && !viewsPart())) {
    notice_ = noticeLines(visibleColumns_);
  } else if (!hint_.empty()) {
    notice_.push_back(hint_.substr(0, static_cast<size_t>(visibleColumns_)));
  }
  if (notice_.size() > static_cast<size_t>(visibleRows_)) notice_.resize(static_cast<size_t>(visibleRows_));
  noticeTop_ = visibleRows_ - static_cast<int>(notice_.size());
}

// The notice in lines of at most width characters, broken at spaces but never beside a
// one-letter word, so that "80 x 25" stays whole; a word longer than a line is cut.
std::vector<std::string> ScreenEncoder::noticeLines(int width) {
  std::vector<std::string> words;
  for (size_t start = 0; start < kTooSmallNotice.size();) {
    const size_t space = std::min(kTooSmallNotice.find(' ', start), kTooSmallNotice.size());
    const std::string_view word = kTooSmallNotice.substr(start, space - start);
    if (!words.empty() && (word.size() == 1 || words.back().ends_with(" x"))) words.back().append(" ").append(word);
    else words.emplace_back(word);
    start = space + 1;
  }
  std::vector<std::string> lines;
  for (std::string& word : words) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= static_cast<size_t>(width)) {
      lines.back().append(" ").append(word);
      continue;
    }
    for (size_t cut = 0; cut < word.size(); cut += static_cast<size_t>(width))
      lines.push_back(word.substr(cut, static_cast<size_t>(width)));
  }
  return lines;
}

bool ScreenEncoder::isNoticeRow(int row) const { return row >= noticeTop_; }

CellLook ScreenEncoder::targetLook(const TextScreen& screen, int row, int column) const {
  if (isNoticeRow(row)) {
    const std::string& line = notice_[static_cast<size_t>(row - noticeTop_)];
    const char character = column < static_cast<int>(line.size()) ? line[static_cast<size_t>(column)] : ' ';
    return lookOfCell(static_cast<uint8_t>(character), kNoticeAttribute, screen.monochrome, caps_.colours);
  }
  const int screenRow = row + top_;
  const uint8_t* cell = cellAt(screen, screenRow, column);
  uint8_t attribute = cell[1];
  if (screenRow == screen.mouseRow && column == screen.mouseColumn) attribute ^= kMouseCursorXor;
  return lookOfCell(cell[0], attribute, screen.monochrome, caps_.colours);
}

// What a clear leaves in every cell: blanks in the commonest colours of the screen's
// blanks when the terminal clears with the current background, else default blanks.
CellLook ScreenEncoder::clearedLook(const TextScreen& screen) const {
  if (!caps_.backColourErase) return CellLook{};
  std::array<int, 256> blanksOfAttribute{};
  for (int row = top_; row < top_ + visibleRows_; ++row) {
    for (int column = 0; column < visibleColumns_; ++column) {
      const uint8_t* cell = cellAt(screen, row, column);
      if (cell[0] == 0x20 || cell[0] == 0x00) ++blanksOfAttribute[cell[1]];
    }
  }
  const auto commonest = std::max_element(blanksOfAttribute.begin(), blanksOfAttribute.end());
  if (*commonest == 0) return CellLook{};
  const auto attribute = static_cast<uint8_t>(commonest - blanksOfAttribute.begin());
  const CellLook look = lookOfCell(0x20, attribute, screen.monochrome, caps_.colours);
  return look.underline || look.reverse ? CellLook{} : look;
}

std::string ScreenEncoder::update(const TextScreen& screen) {
  std::string out;
  if (!drawn_) {
    cleared_ = clearedLook(screen);
    pen_.forget();
    pen_.change(cleared_, out);
    out += caps_.clearAll;
    std::fill(shown_.begin(), shown_.end(), cleared_);
    cursorKnown_ = false;
    drawn_ = true;
    encodedValid_ = false;
  } else {
    scrollMovedRows(screen, out);
  }
  topMoved_ = false;
  for (int row = 0; row < visibleRows_; ++row) {
    if (rowUnchanged(screen, row)) continue;
    for (int column = 0; column < visibleColumns_; ++column) {
      const CellLook look = targetLook(screen, row, column);
      CellLook& shown = shown_[static_cast<size_t>(row) * visibleColumns_ + column];
      if (look == shown) continue;
      if (eraseTail(screen, row, column, look, out)) break;
      moveCursor(row, column, out);
      pen_.change(look, out);
      pen_.glyph(look.glyph, out);
      shown = look;
      // At the right edge the cursor waits to wrap, and terminals disagree on where it is.
      if (++cursorColumn_ >= columns_) cursorKnown_ = false;
    }
  }
  encodedCells_.assign(screen.cells, screen.cells + kTextColumns * kTextRows * 2);
  encodedValid_ = true;
  encodedMonochrome_ = screen.monochrome;
  encodedMouseRow_ = screen.mouseRow;
  encodedMouseColumn_ = screen.mouseColumn;
  return out;
}

// A row whose cells and mouse cursor are as when it was last encoded shows what it should.
bool ScreenEncoder::rowUnchanged(const TextScreen& screen, int row) const {
  if (!encodedValid_ || screen.monochrome != encodedMonochrome_) return false;
  const int screenRow = row + top_;
  const bool mouseHere = screenRow == screen.mouseRow || screenRow == encodedMouseRow_;
  if (mouseHere && (screen.mouseRow != encodedMouseRow_ || screen.mouseColumn != encodedMouseColumn_)) return false;
  const size_t offset = static_cast<size_t>(screenRow) * kTextColumns * 2;
  return std::memcmp(screen.cells + offset, encodedCells_.data() + offset, kTextColumns * 2) == 0;
}

// Scrolls the band of rows that moved, when the scroll and drawing the rows that still
// differ cost less than drawing them all. The rows left behind show the first clear's
// look: its background with bce, else the default colours, which every terminal fills with.
void ScreenEncoder::scrollMovedRows(const TextScreen& screen, std::string& out) {
  if (!rowsKnown_ || !(topMoved_ || rowsMoved(screen))) return;
  wanted_ = shown_;  // an unchanged row shows what it should already
  for (int row = 0; row < visibleRows_; ++row) {
    if (rowUnchanged(screen, row)) continue;
    for (int column = 0; column < visibleColumns_; ++column)
      wanted_[static_cast<size_t>(row) * visibleColumns_ + column] = targetLook(screen, row, column);
  }
  PenWriter pen = pen_;
  std::string penChange;
  pen.change(cleared_, penChange);
  const std::optional<RowScroll> scroll =
      scrollFinder_.find(shown_, wanted_, visibleColumns_, rows_, cleared_, penChange.size());
  if (!scroll) return;
  out += penChange;
  pen_ = pen;
  out += scroll_.bytes(scroll->top, scroll->bottom, scroll->shift, rows_);
  moveShownRows(*scroll);
  cursorKnown_ = false;
  encodedValid_ = false;  // the rows moved: compare them cell by cell
}

// Whether two rows or more changed and one of them holds what another row held when
// last encoded: only then may a scroll pay, and the looks are worth comparing.
bool ScreenEncoder::rowsMoved(const TextScreen& screen) const {
  if (!encodedValid_) return false;
  std::array<bool, kTextRows> changed{};
  int changedRows = 0;
  for (int row = 0; row < visibleRows_; ++row) changedRows += changed[row] = !rowUnchanged(screen, row);
  if (changedRows < 2) return false;
  std::array<uint64_t, kTextRows> before{};
  for (int row = 0; row < visibleRows_; ++row) before[row] = rowHash(encodedCells_.data(), row + top_);
  for (int row = 0; row < visibleRows_; ++row) {
    if (!changed[row]) continue;
    const uint64_t now = rowHash(screen.cells, row + top_);
    for (int other = 0; other < visibleRows_; ++other)
      if (other != row && before[other] == now) return true;
  }
  return false;
}

void ScreenEncoder::moveShownRows(const RowScroll& scroll) {
  const auto rowStart = [this](int row) { return shown_.begin() + static_cast<std::ptrdiff_t>(row) * visibleColumns_; };
  const int n = std::abs(scroll.shift);
  if (scroll.shift > 0) {
    std::copy(rowStart(scroll.top + n), rowStart(scroll.bottom + 1), rowStart(scroll.top));
    std::fill(rowStart(scroll.bottom + 1 - n), rowStart(scroll.bottom + 1), cleared_);
  } else {
    std::copy_backward(rowStart(scroll.top), rowStart(scroll.bottom + 1 - n), rowStart(scroll.bottom + 1));
    std::fill(rowStart(scroll.top), rowStart(scroll.top + n), cleared_);
  }
}

// When the row from column on is to be blanks of one look, erases it to the line end in
// that look instead of writing each blank. The terminal must erase in the pen's colours
// (bce), and on one wider than the PC screen the cells beyond must look the same already.
bool ScreenEncoder::eraseTail(const TextScreen& screen, int row, int column, const CellLook& look, std::string& out) {
  if (caps_.clearToLineEnd.empty() || !caps_.backColourErase || look.glyph != 0x20 || look.underline || look.reverse ||
      (columns_ > kTextColumns && !(look == cleared_)))
    return false;
  int changed = 0;
  for (int c = column; c < visibleColumns_; ++c) {
    if (!(targetLook(screen, row, c) == look)) return false;
    if (!(shown_[static_cast<size_t>(row) * visibleColumns_ + c] == look)) ++changed;
  }
  if (changed < kMinErasedCells) return false;
  moveCursor(row, column, out);
  pen_.change(look, out);
  out += caps_.clearToLineEnd;
  std::fill_n(shown_.begin() + static_cast<std::ptrdiff_t>(row) * visibleColumns_ + column, visibleColumns_ - column,
              look);
  return true;
}

void ScreenEncoder::consider(std::string bytes, const PenWriter& pen, Move& best) {
  if (bytes.size() < best.bytes.size()) {
    best.bytes = std::move(bytes);
    best.pen = pen;
  }
}

void ScreenEncoder::moveCursor(int row, int column, std::string& out) {
  if (cursorKnown_ && row == cursorRow_ && column == cursorColumn_) return;
  Move best{caps_.moveTo(row, column), pen_};
  if (cursorKnown_ && row == cursorRow_) considerHorizontal(row, cursorColumn_, column, "", best);
  // A carriage return first makes the line feed land in column 0 whatever the output modes.
  if (cursorKnown_ && row == cursorRow_ + 1 && !caps_.lineDown.empty() && !caps_.carriageReturn.empty())
    considerHorizontal(row, 0, column, caps_.carriageReturn + caps_.lineDown, best);
  out += best.bytes;
  pen_ = best.pen;
  cursorKnown_ = true;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void ScreenEncoder::considerHorizontal(int row, int from, int to, std::string prefix, Move& best) const {
  if (from == to) return consider(prefix, pen_, best);
  if (const std::string jump = caps_.toColumn(to); !jump.empty()) consider(prefix + jump, pen_, best);
  if (to > from) {
    if (const std::string step = caps_.right(to - from); !step.empty()) consider(prefix + step, pen_, best);
    considerRewrite(row, from, to, prefix, best);
    return;
  }
  if (const std::string step = caps_.left(from - to); !step.empty()) consider(prefix + step, pen_, best);
  if (!caps_.carriageReturn.empty()) {
    const std::string home = prefix + caps_.carriageReturn;
    if (to == 0) return consider(home, pen_, best);
    if (const std::string step = caps_.right(to); !step.empty()) consider(home + step, pen_, best);
    considerRewrite(row, 0, to, home, best);
  }
}

// Writing the cells from..to-1 again, as they are shown, also moves the cursor to `to`.
void ScreenEncoder::considerRewrite(int row, int from, int to, std::string prefix, Move& best) const {
  if (to - from > kMaxRewrite) return;
  PenWriter pen = pen_;
  std::string bytes = std::move(prefix);
  for (int column = from; column < to; ++column) {
    const CellLook& look = shown_[static_cast<size_t>(row) * visibleColumns_ + column];
    pen.change(look, bytes);
    pen.glyph(look.glyph, bytes);
  }
  consider(std::move(bytes), pen, best);
}

std::string ScreenEncoder::picture(const TextScreen& screen) const {
  const int width = std::min(columns_, kTextColumns);
  std::string out;
  PenWriter pen(penStrings_);
  const int rows = shownRows(screen, width);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint8_t* cell = cellAt(screen, row, column);
      const CellLook look = lookOfCell(cell[0], cell[1], screen.monochrome, caps_.colours);
      pen.change(look, out);
      pen.glyph(look.glyph, out);
    }
    pen.change(CellLook{}, out);  // so that no colour runs on past the line
    out += "\r\n";
  }
  pen.leaveLineDrawing(out);
  return out;
}

}  // namespace pc
