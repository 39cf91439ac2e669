#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/pen_writer.h"
#include "platform/terminal/scroll_finder.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/text_screen.h"

namespace pc {

// Keeps a copy of what the terminal shows and turns a new text screen into the bytes
// that bring the terminal up to date: only the cells that changed, a pen change only
// where the look changes, for each jump of the cursor the shortest of an absolute
// move, a relative one, or writing over the unchanged cells in between, and an erase
// to the end of the line where a row's changed tail becomes blank. Rows that moved up
// or down as a block are scrolled by the terminal when that costs less.
// The PC screen sits at the top left. A terminal of 24 rows shows 24 of its 25 rows from
// a given top row. A one-line hint may show over the last row; on a terminal smaller
// still what fits is shown and the last visible rows say instead, wrapped to the width,
// that the terminal should be enlarged.
class ScreenEncoder {
 public:
  static constexpr std::string_view kTooSmallNotice = "Terminal too small: enlarge it to 80 x 25";

  ScreenEncoder(const TerminalCapabilities& caps, int columns, int rows);
  ScreenEncoder(const ScreenEncoder&) = delete;  // its pen writer points at its own strings
  ScreenEncoder& operator=(const ScreenEncoder&) = delete;

  // The PC screen as lines of text for the normal screen, down to its last row that
  // shows something: every row with all its cells in their own colours, so that on a
  // light terminal too it is a clean rectangle, the cursor left at the start of the
  // line below. Rows are cut to the terminal's width; no mouse cursor.
  std::string picture(const TextScreen& screen) const;

  // The bytes that show screen; after construction, resize() or invalidate() they
  // clear the terminal and draw everything.
  std::string update(const TextScreen& screen);
  // A terminal of a new size, 0 meaning unknown (taken as 80 x 25).
  void resize(int columns, int rows);
  // On a terminal of 24 rows: the PC row its first row shows (0 or 1); elsewhere 0.
  void setTop(int top);
  // The hint over the last row ("": none), unless the terminal is too small for it.
  void setHint(std::string_view hint);
  // What the terminal shows is no longer known (resumed after a stop, output lost).
  void invalidate() { drawn_ = false; }

 private:
  struct Move {
    std::string bytes;
    PenWriter pen;
  };

  CellLook targetLook(const TextScreen& screen, int row, int column) const;
  CellLook clearedLook(const TextScreen& screen) const;
  bool rowUnchanged(const TextScreen& screen, int row) const;
  void scrollMovedRows(const TextScreen& screen, std::string& out);
  bool rowsMoved(const TextScreen& screen) const;
  void moveShownRows(const RowScroll& scroll);
  bool eraseTail(const TextScreen& screen, int row, int column, const CellLook& look, std::string& out);
  static std::vector<std::string> noticeLines(int width);
  void layoutNotice();
  // A terminal one row short of the PC screen: it shows 24 of the 25 rows, from top_.
  bool viewsPart() const;
  bool isNoticeRow(int row) const;
  void moveCursor(int row, int column, std::string& out);
  void considerHorizontal(int row, int from, int to, std::string prefix, Move& best) const;
  void considerRewrite(int row, int from, int to, std::string prefix, Move& best) const;
  static void consider(std::string bytes, const PenWriter& pen, Move& best);

  TerminalCapabilities caps_;
  PenStrings penStrings_;
  TerminalScroll scroll_;
  ScrollFinder scrollFinder_;
  std::vector<CellLook> wanted_;  // the looks of a new screen, while looking for a scroll
  bool rowsKnown_ = false;        // the terminal's height is known, so its region can be reset
  int columns_ = 80;
  int rows_ = 25;
  int visibleColumns_ = 80;
  int visibleRows_ = 25;
  std::vector<std::string> notice_;  // the notice's lines, on the rows from noticeTop_ on
  int noticeTop_ = 25;
  int top_ = 0;            // the PC row shown on the terminal's first
  bool topMoved_ = false;  // since the last update: the rows shown moved as one
  std::string hint_;       // shown in the notice's place on a terminal of 24 rows
  bool drawn_ = false;
  std::vector<CellLook> shown_;
  CellLook cleared_;  // what the last clear left, also beyond the PC screen's 80 columns
  // The cells and mouse cursor shown_ was last made from, so unchanged rows are skipped.
  std::vector<uint8_t> encodedCells_;
  bool encodedValid_ = false;
  bool encodedMonochrome_ = false;
  int encodedMouseRow_ = -1;
  int encodedMouseColumn_ = -1;
  PenWriter pen_;
  bool cursorKnown_ = false;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
};

}  // namespace pc
