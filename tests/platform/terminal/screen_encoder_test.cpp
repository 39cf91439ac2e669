/*
 * Plays the bytes ScreenEncoder produces on an emulated libvterm terminal and compares the cells
 * shown there with the PC video memory they came from. A test edits a Video, passes it to
 * Terminal::show, which runs the encoder and feeds its output to the terminal, and then reads
 * cells back. The encoder sends only differences from what it last drew, so the order of show
 * calls matters, and the encoder and the terminal must agree on size and content. Byte counts are
 * tested as well as the picture, since a full redraw would look right but cost too much. The later
 * tests cover reduced colours, small and wide terminals, the printed picture and character sets
 * other than UTF-8.
 */
#include "platform/terminal/screen_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/glyph_set.h"
#include "tests/support/terminal/line_drawing_caps.h"
#include "tests/support/terminal/terminal_entries.h"
#include "tests/support/terminal/vterm_screen.h"

namespace pc {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// PC colour numbers to ANSI colour indices, the bright half likewise.
constexpr int kAnsiOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Cells lie row by row as pairs of character and attribute, 80 * 25 * 2 = 4000 bytes. Column 40 of
// row 12 starts at (12 * 80 + 40) * 2 = 2000, so its character is byte 2000 and its attribute byte
// 2001. A mouse position of -1 matches no cell, which is how the pointer is hidden.
struct Video {
  std::array<uint8_t, kColumns * kRows * 2> cells{};
  bool monochrome = false;
  int mouseColumn = -1;
  int mouseRow = -1;

  // The cells start as spaces in attribute 0x07, not as the zero bytes the array's initializer
  // leaves.
  Video() { fill(0x20, 0x07); }
  void fill(uint8_t ch, uint8_t attr) {
    for (int i = 0; i < kColumns * kRows; ++i) put(i % kColumns, i / kColumns, ch, attr);
  }
  // Nothing checks the range: column 80 of one row is column 0 of the next, so callers keep to
  // 0..79 and 0..24.
  void put(int column, int row, uint8_t ch, uint8_t attr) {
    cells[(row * kColumns + column) * 2] = ch;
    cells[(row * kColumns + column) * 2 + 1] = attr;
  }
  uint8_t ch(int column, int row) const { return cells[(row * kColumns + column) * 2]; }
  uint8_t attr(int column, int row) const { return cells[(row * kColumns + column) * 2 + 1]; }
  // The result points into this Video's cells and does not own them, so it must not outlive the
  // Video.
  TextScreen screen() const {
    TextScreen s;
    s.cells = cells.data();
    s.monochrome = monochrome;
    s.mouseColumn = mouseColumn;
    s.mouseRow = mouseRow;
    return s;
  }
};

// What a terminal in a Latin-1 locale shows for bytes, as UTF-8 for libvterm.
std::string latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Codes 0x80 to 0xFF take two bytes in UTF-8, the top two bits in the first and the low six
      // in the second: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// The encoder's output played on libvterm, with the encoder's idea of the screen.
struct Terminal {
  // Both sides get the same size here. A test that resizes one later has to resize the other
  // itself if they are to stay in step.
  explicit Terminal(const TerminalCapabilities& caps, int columns = kColumns, int rows = kRows)
      : encoder(caps, columns, rows), vterm(columns, rows), latin1(caps.codeset == "ISO-8859-1") {}
  // Returns the number of bytes the encoder produced, counted before the Latin-1 conversion, which
  // would make it larger. The byte limits in the tests rest on this count.
  size_t show(const Video& video) {
    const std::string bytes = encoder.update(video.screen());
    sent += bytes;
    vterm.write(latin1 ? latin1ToUtf8(bytes) : bytes);
    return bytes.size();
  }
  ScreenEncoder encoder;
  test::VtermScreen vterm;
  bool latin1;
  std::string sent;  // every byte so far
};

using GlyphOf = std::function<char32_t(uint8_t)>;

// Every cell shows its glyph in its 16 colours (the mouse cell inverted), and nothing scrolled.
::testing::AssertionResult showsInSixteenColours(const Terminal& term, const Video& video,
                                                 const GlyphOf& glyphOf = cp437::toUnicode) {
  // Tested before the cells, because a scroll displaces whole rows and would otherwise be reported
  // as a puzzling mismatch in some single cell.
  if (term.vterm.lostLines() != 0) return ::testing::AssertionFailure() << "the terminal scrolled";
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      uint8_t attr = video.attr(column, row);
      // Flips the three colour bits of both halves and leaves the two brightness bits alone: 0x1E
      // becomes 0x69, so bright colour 14 on 1 turns into 9 on 6.
      if (column == video.mouseColumn && row == video.mouseRow) attr ^= 0x77;
      const auto shown = term.vterm.cell(column, row);
      // The low four bits give the foreground and the high four the background, so 0x1E expects
      // ANSI 11 on 4. Bright colours must come as indices 8 to 15, which is why bold counts as a
      // mismatch here.
      const bool same = shown.ch == glyphOf(video.ch(column, row)) && shown.foreground == kAnsiOfPc[attr & 15] &&
                        shown.background == kAnsiOfPc[attr >> 4] && !shown.bold && !shown.underline && !shown.reverse;
      if (!same)
        return ::testing::AssertionFailure()
               << "cell (" << column << ", " << row << ") char 0x" << std::hex << int(video.ch(column, row))
               << " attr 0x" << int(attr) << std::dec << " shows " << shown;
    }
  }
  return ::testing::AssertionSuccess();
}

// The letters inside depend on the position on the screen, not in the box: cell (15, 8) holds 'a'
// + 71 % 26 = 't' wherever the box lies around it. A box moved by one cell therefore leaves most
// of its inside unchanged, and the tests of moved windows rely on that.
void drawBox(Video& video, int left, int top, int width, int height, uint8_t attr) {
  for (int row = top; row < top + height; ++row) {
    for (int column = left; column < left + width; ++column) {
      const bool edgeRow = row == top || row == top + height - 1;
      const bool edgeColumn = column == left || column == left + width - 1;
      uint8_t ch = 0x20;
      if (edgeRow && edgeColumn) ch = row == top ? (column == left ? 0xC9 : 0xBB) : (column == left ? 0xC8 : 0xBC);
      else if (edgeRow) ch = 0xCD;
      else if (edgeColumn) ch = 0xBA;
      else ch = static_cast<uint8_t>('a' + (row * 7 + column) % 26);
      video.put(column, row, ch, attr);
    }
  }
}

// A change is applied to the Video the earlier ones left, so its effect depends on its place in
// the list; the text only labels failures.
struct Change {
  const char* what;
  std::function<void(Video&)> apply;
};

// A run of changes a program makes, each checked on the terminal after the last.
std::vector<Change> changes() {
  // The order matters: the window steps restore the desktop cells 0xB0 in 0x17 that the blue
  // desktop step put there, and each move starts from the box position of the step before.
  return {
      {"the screen DOS leaves", [](Video&) {}},
      {"every glyph in every colour",
       [](Video& v) {
         // Both values wrap at 256: cell 300 gets character 44 and attribute 700 % 256 = 188.
         // Across the 2000 cells all 256 characters and all 256 attributes occur, though not all
         // their combinations.
         for (int i = 0; i < kColumns * kRows; ++i)
           v.put(i % kColumns, i / kColumns, static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7 / 3));
       }},
      {"one cell", [](Video& v) { v.put(40, 12, 'X', 0x1E); }},
      {"colour only along a row",
       [](Video& v) {
         // The characters are read back and written unchanged, so only the attributes differ and
         // the encoder has to compare those too.
         for (int c = 10; c < 30; ++c) v.put(c, 3, v.ch(c, 3), 0x4F);
       }},
      {"a blue desktop", [](Video& v) { v.fill(0xB0, 0x17); }},
      {"a framed window", [](Video& v) { drawBox(v, 10, 5, 20, 8, 0x3F); }},
      {"the window moved one cell right",
       [](Video& v) {
         // The box covers columns 11 to 30 after the move, so column 10, which it leaves, has to
         // be given back to the desktop first.
         for (int r = 5; r < 13; ++r) v.put(10, r, 0xB0, 0x17);
         drawBox(v, 11, 5, 20, 8, 0x3F);
       }},
      {"the window moved one cell down",
       [](Video& v) {
         for (int c = 11; c < 31; ++c) v.put(c, 5, 0xB0, 0x17);
         drawBox(v, 11, 6, 20, 8, 0x3F);
       }},
      {"scattered cells with short gaps",
       [](Video& v) {
         // Two unchanged cells separate the changed ones, a gap so short that rewriting it can
         // cost less than a cursor address. The foreground alternates between 11 and 10 while the
         // background stays 2. The next row has gaps of eight.
         for (int c = 2; c < 78; c += 3) v.put(c, 20, 'k', c % 2 ? 0x2A : 0x2B);
         for (int c = 0; c < 80; c += 9) v.put(c, 21, 0xDB, 0x0C);
       }},
      {"the right column and the bottom-right cell",
       [](Video& v) {
         // A glyph written in the last column of the last row can make a terminal wrap and scroll,
         // so this step fills that very cell, and the lost-line check catches a scroll.
         for (int r = 0; r < kRows; ++r) v.put(79, r, '|', 0x70);
         v.put(79, 24, 0x1A, 0x4E);
         v.put(0, 24, 0x1B, 0x4E);
       }},
      {"the mouse cursor shown", [](Video& v) { v.mouseColumn = 33, v.mouseRow = 9; }},
      {"the mouse cursor moved", [](Video& v) { v.mouseColumn = 34, v.mouseRow = 10; }},
      {"the mouse cursor at the corner", [](Video& v) { v.mouseColumn = 79, v.mouseRow = 24; }},
      {"the mouse cursor hidden", [](Video& v) { v.mouseColumn = v.mouseRow = -1; }},
      {"control characters and escape bytes in video memory",
       [](Video& v) {
         // In video memory these codes are glyphs, but sent raw they would steer the terminal:
         // 0x1B starts an escape sequence, 0x9B is its one-byte form in 8-bit sets and 0x7F is
         // delete.
         for (int c = 0; c < 32; ++c) v.put(c, 1, static_cast<uint8_t>(c), 0x07);
         v.put(40, 1, 0x9B, 0x07);
         v.put(41, 1, 0x7F, 0x07);
       }},
      {"random noise",
       [](Video& v) {
         // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
         std::mt19937 random(99);
         for (int i = 0; i < 500; ++i)
           v.put(random() % kColumns, random() % kRows, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()));
       }},
  };
}

// One terminal lives through the whole list, so each step tests an update from the previous screen
// and not a fresh drawing. The assertion stops at the first mismatch, since later steps would
// build on a wrong screen.
TEST(ScreenEncoder, TheTerminalShowsVideoMemoryAfterEveryChange) {
  for (const bool backColourErase : {true, false}) {
    SCOPED_TRACE(backColourErase ? "a clear fills with the background" : "a clear fills with the default colours");
    TerminalCapabilities caps = TerminalCapabilities::ansi();
    caps.backColourErase = backColourErase;
    Terminal term(caps);
    Video video;
    for (const Change& change : changes()) {
      SCOPED_TRACE(change.what);
      change.apply(video);
      term.show(video);
      ASSERT_TRUE(showsInSixteenColours(term, video));
    }
  }
}

// The 1999 blank cells would take at least 1999 bytes as spaces; a limit of 64 can be met only by
// clearing the screen in the fill's colours and then writing the one letter.
TEST(ScreenEncoder, AMostlyBlankFirstScreenIsAClearInItsColours) {
  Terminal term(TerminalCapabilities::ansi());
  Video video;
  video.fill(0x20, 0x1E);
  video.put(10, 10, 'x', 0x1E);
  EXPECT_LT(term.show(video), 64u);
  EXPECT_TRUE(showsInSixteenColours(term, video));
}

// The second call gets identical video memory and must yield an empty string, without even a
// cursor move or a colour reset.
TEST(ScreenEncoder, NothingChangedSendsNothing) {
  Terminal term(TerminalCapabilities::ansi());
  Video video;
  drawBox(video, 3, 3, 30, 10, 0x1F);
  term.show(video);
  EXPECT_EQ(term.show(video), 0u);
}

// The garbage goes to the terminal behind the encoder's back and also leaves the cursor and the
// current colours changed. Video memory stays the same, so without invalidate the next update
// would find no difference and send nothing.
TEST(ScreenEncoder, AfterInvalidateItRepairsWhateverTheTerminalShows) {
  Terminal term(TerminalCapabilities::ansi());
  Video video;
  drawBox(video, 5, 5, 40, 10, 0x5E);
  term.show(video);
  term.vterm.write("\x1b[1;1H\x1b[31;42mgarbage\x1b[10;10Hmore garbage\x1b[2;1H\x1b[K");
  term.encoder.invalidate();
  term.show(video);
  EXPECT_TRUE(showsInSixteenColours(term, video));
}

TEST(ScreenEncoder, AKeypressThatChangesOneCellSendsFewerThan40Bytes) {
  Terminal term(TerminalCapabilities::ansi());
  Video video;
  video.fill(0xB1, 0x17);
  term.show(video);
  // The cells are picked for their cost: both corners of the screen, a frame glyph that takes
  // three bytes in UTF-8, bright backgrounds, and a code below 0x20. Each needs a cursor address
  // and new colours, except the first, which keeps the desktop's.
  const struct {
    int column, row;
    uint8_t ch, attr;
  } cells[] = {{0, 0, 'a', 0x17}, {79, 24, 0xDB, 0x4E}, {40, 12, 0xC9, 0xF0}, {17, 3, 0x01, 0x8C}};
  for (const auto& c : cells) {
    video.put(c.column, c.row, c.ch, c.attr);
    const size_t bytes = term.show(video);
    EXPECT_LT(bytes, 40u) << "cell (" << c.column << ", " << c.row << ")";
    EXPECT_TRUE(showsInSixteenColours(term, video));
  }
}

// The bytes a change needs at the least: each changed cell's glyph, a cursor
// address where a run of changed cells starts, and the colours where they change.
size_t minimalBytes(const TerminalCapabilities& caps, const Video& before, const Video& after) {
  // Two adjacent changed cells of one attribute count one cursor address, one foreground, one
  // background and two glyphs. The last attribute carries over from run to run and row to row, as
  // a terminal's colours do; -1 makes the first changed cell pay for both colours.
  size_t bytes = 0;
  int lastAttr = -1;
  for (int row = 0; row < kRows; ++row) {
    bool inRun = false;
    for (int column = 0; column < kColumns; ++column) {
      const bool changed =
          before.ch(column, row) != after.ch(column, row) || before.attr(column, row) != after.attr(column, row);
      if (!changed) {
        // An unchanged cell ends the run, so the next changed one pays for a new address even if
        // the gap is a single cell.
        inRun = false;
        continue;
      }
      if (!inRun) bytes += caps.moveTo(row, column).size();
      inRun = true;
      const int attr = after.attr(column, row);
      // The halves are compared separately: going from 0x17 to 0x1F costs a foreground only, and
      // from 0x17 to 0x3F both.
      if (lastAttr < 0 || (attr & 15) != (lastAttr & 15)) bytes += caps.foreground(kAnsiOfPc[attr & 15]).size();
      if (lastAttr < 0 || (attr >> 4) != (lastAttr >> 4)) bytes += caps.background(kAnsiOfPc[attr >> 4]).size();
      lastAttr = attr;
      bytes += cp437::utf8(after.ch(column, row)).size();
    }
  }
  return bytes;
}

// Each move redraws the whole Video, desktop and box, yet only cells that end up different may
// cost bytes. The box goes from (10, 5) to (11, 5), (11, 6), (10, 6), back to (10, 5) and then to
// (11, 6).
TEST(ScreenEncoder, AMovedWindowCostsLittleMoreThanItsChangedCells) {
  const TerminalCapabilities caps = TerminalCapabilities::ansi();
  Terminal term(caps);
  Video video;
  video.fill(0xB0, 0x17);
  drawBox(video, 10, 5, 20, 8, 0x3F);
  term.show(video);
  const struct {
    const char* what;
    int dx, dy;
  } moves[] = {{"right", 1, 0}, {"down", 0, 1}, {"left", -1, 0}, {"up", 0, -1}, {"diagonal", 1, 1}};
  int left = 10, top = 5;
  for (const auto& move : moves) {
    SCOPED_TRACE(move.what);
    // A full copy, because the Video is overwritten below and minimalBytes needs both states.
    const Video before = video;
    video.fill(0xB0, 0x17);
    left += move.dx;
    top += move.dy;
    drawBox(video, left, top, 20, 8, 0x3F);
    const size_t minimal = minimalBytes(caps, before, video);
    const size_t sent = term.show(video);
    // Allows a fifth more than the minimum without fractions: where 500 bytes are needed, 600
    // pass, as 6000 <= 6000, and 601 fail.
    EXPECT_LE(sent * 10, minimal * 12) << sent << " bytes sent, " << minimal << " needed";
    EXPECT_TRUE(showsInSixteenColours(term, video));
  }
}

// Rows of long text replaced by short ones, as a page of a file is by the next.
void writeLines(Video& video, int length, uint8_t attr) {
  // Blanking the whole screen first is what gives shorter lines an empty tail; the first and last
  // rows stay blank.
  video.fill(0x20, attr);
  for (int row = 1; row < kRows - 1; ++row)
    for (int column = 0; column < length; ++column) video.put(column, row, 'a' + (row + column) % 26, attr);
}

// On 23 rows the columns 10 to 74 turn blank while the first ten letters stay. As spaces that is
// 23 * 65 = 1495 bytes, against one short erase per row, so the erase must save at least three
// quarters. Both runs must still show the same screen.
TEST(ScreenEncoder, ARowWhoseTailTurnsBlankIsErasedToItsEnd) {
  // Without scrolling, which would clear the rows by moving them out instead.
  const TerminalCapabilities withErase = test::withoutScrolling(TerminalCapabilities::ansi());
  TerminalCapabilities withoutErase = withErase;
  withoutErase.clearToLineEnd.clear();
  size_t sent[2] = {};
  const TerminalCapabilities* capsOf[2] = {&withErase, &withoutErase};
  for (int i = 0; i < 2; ++i) {
    Terminal term(*capsOf[i]);
    Video video;
    writeLines(video, 75, 0x1E);
    term.show(video);
    writeLines(video, 10, 0x1E);
    sent[i] = term.show(video);
    EXPECT_TRUE(showsInSixteenColours(term, video));
  }
  EXPECT_LT(sent[0] * 4, sent[1]) << sent[0] << " bytes with the erase, " << sent[1] << " without";
}

// Beyond the PC screen's 80 columns a wider terminal keeps what its first clear left:
// an erase is used only where it leaves those cells as they are.
TEST(ScreenEncoder, OnAWiderTerminalTheErasedTailKeepsTheCellsBeyondColumn80) {
  // Columns 80 to 99 have no cell in video memory, so a wrong colour there would escape
  // showsInSixteenColours, and column 90 is read separately.
  Terminal term(TerminalCapabilities::ansi(), 100, kRows);
  Video video;
  writeLines(video, 75, 0x1E);
  term.show(video);
  const test::TerminalCell beyond = term.vterm.cell(90, 5);
  // Erasing to the line end can fill columns 80 to 99 with the current background. In 0x1E that is
  // the colour they already have; in 0x4F it would turn them from background 1 to 4.
  const struct {
    const char* what;
    uint8_t attr;
  } tails[] = {{"the colours of the first clear", 0x1E}, {"other colours", 0x4F}};
  for (const auto& tail : tails) {
    SCOPED_TRACE(tail.what);
    writeLines(video, 10, tail.attr);
    term.show(video);
    EXPECT_TRUE(showsInSixteenColours(term, video));
    for (int row = 0; row < kRows; ++row) {
      const test::TerminalCell cell = term.vterm.cell(90, row);
      EXPECT_EQ(cell.background, beyond.background) << "row " << row << " shows " << cell;
    }
    // Brings the long lines back in the first colours, so that the next case again has a tail to
    // blank and starts from the same screen.
    writeLines(video, 75, 0x1E);
    term.show(video);
  }
}

struct LookCase {
  uint8_t attr;
  test::TerminalCell expected;  // ch 0: the cell's own glyph
};

// Case i is the letter M at column i of row 0, so a table may have at most 80 entries.
// Neighbouring cases are neighbouring cells, and the order of a table thus also tests the change
// from one look to the next.
void expectLooks(const TerminalCapabilities& caps, bool monochrome, const std::vector<LookCase>& table) {
  Terminal term(caps);
  Video video;
  video.monochrome = monochrome;
  for (size_t i = 0; i < table.size(); ++i) video.put(static_cast<int>(i), 0, 'M', table[i].attr);
  term.show(video);
  for (size_t i = 0; i < table.size(); ++i) {
    const auto shown = term.vterm.cell(static_cast<int>(i), 0);
    const auto& want = table[i].expected;
    SCOPED_TRACE(::testing::Message() << "attribute 0x" << std::hex << int(table[i].attr) << " shows " << shown);
    EXPECT_EQ(shown.ch, want.ch == 0 ? U'M' : want.ch);
    EXPECT_EQ(shown.foreground, want.foreground);
    EXPECT_EQ(shown.background, want.background);
    EXPECT_EQ(shown.bold, want.bold);
    EXPECT_EQ(shown.underline, want.underline);
    EXPECT_EQ(shown.reverse, want.reverse);
  }
}

// A colour of -1 stands for the terminal's own default, as opposed to index 0 or 7 set explicitly.
test::TerminalCell look(int fg, int bg, bool bold = false, bool underline = false, bool reverse = false,
                        char32_t ch = 0) {
  return {.ch = ch, .foreground = fg, .background = bg, .bold = bold, .underline = underline, .reverse = reverse};
}

// Underline comes from foreground 1 on background 0 (0x01, 0x09), while 0x17 looks like 0x07. The
// inverse attributes are expected as colours 0 on 7 and not through the reverse flag. The four
// blank attributes must show a space instead of the M, and bit 7 never brightens a background:
// 0x87 looks like 0x07.
TEST(ScreenEncoder, MonochromeShowsWhatAMonochromeAdapterShows) {
  expectLooks(TerminalCapabilities::ansi(), true,
              {
                  {0x07, look(7, 0)},
                  {0x0F, look(15, 0)},
                  {0x70, look(0, 7)},
                  {0x78, look(0, 7)},
                  {0xF0, look(0, 7)},
                  {0x01, look(7, 0, false, true)},
                  {0x09, look(15, 0, false, true)},
                  {0x00, look(0, 0, false, false, false, U' ')},
                  {0x08, look(0, 0, false, false, false, U' ')},
                  {0x80, look(0, 0, false, false, false, U' ')},
                  {0x88, look(0, 0, false, false, false, U' ')},
                  {0x17, look(7, 0)},
                  {0x1F, look(15, 0)},
                  {0x87, look(7, 0)},
              });
}

// Colour 14 of 0x1E is ANSI 11, which becomes 3 with bold. A bright background has no such
// substitute and loses its brightness: 0x92 shows background 4, the same as 0x12 would.
TEST(ScreenEncoder, WithEightColoursBrightForegroundsAreBold) {
  TerminalCapabilities caps = TerminalCapabilities::ansi();
  caps.colours = 8;
  expectLooks(caps, false,
              {
                  {0x07, look(7, 0)},
                  {0x0F, look(7, 0, true)},
                  {0x1E, look(3, 4, true)},
                  {0x4A, look(2, 1, true)},
                  {0x92, look(2, 4)},
                  {0x70, look(0, 7)},
                  {0x0C, look(1, 0, true)},
              });
}

// The plain attribute comes again at the end, right after the underlined cell, to prove that a
// look is switched off and does not leak into the next cell.
TEST(ScreenEncoder, WithoutColoursAttributesShowAsBoldUnderlineAndReverse) {
  TerminalCapabilities caps = TerminalCapabilities::ansi();
  caps.colours = 0;
  expectLooks(caps, false,
              {
                  {0x07, look(-1, -1)},
                  {0x0F, look(-1, -1, true)},
                  {0x70, look(-1, -1, false, false, true)},
                  {0x01, look(-1, -1, false, true)},
                  {0x07, look(-1, -1)},
              });
}

TEST(ScreenEncoder, OnASmallTerminalWhatFitsShowsAndTheLastRowsAskForMore) {
  // The full notice has 41 characters, so at 40 columns it breaks, and the size moves down whole
  // although "80 x" would still fit. At 20 columns it takes three rows for the same reason. With
  // too few rows the rest is dropped, and at 6 columns words are cut where the row ends.
  const struct {
    int columns, rows;
    std::vector<std::string> notice;  // on the last rows
  } sizes[] = {
      {60, 20, {"Terminal too small: enlarge it to 80 x 25"}},
      {80, 23, {"Terminal too small: enlarge it to 80 x 25"}},
      {79, 25, {"Terminal too small: enlarge it to 80 x 25"}},
      {40, 10, {"Terminal too small: enlarge it to", "80 x 25"}},
      {20, 5, {"Terminal too small:", "enlarge it to", "80 x 25"}},
      {30, 1, {"Terminal too small: enlarge it"}},
      {6, 3, {"Termin", "al too", "small:"}},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.columns << " x " << size.rows);
    Terminal term(TerminalCapabilities::ansi(), size.columns, size.rows);
    Video video;
    for (int i = 0; i < kColumns * kRows; ++i)
      video.put(i % kColumns, i / kColumns, static_cast<uint8_t>('A' + i % 26), static_cast<uint8_t>(0x10 + i % 7));
    video.put(size.columns - 1, 0, 0xDB, 0x4F);  // the right edge of the terminal
    term.show(video);
    EXPECT_EQ(term.vterm.lostLines(), 0);
    // On 10 rows with a notice of two lines this is 8: rows 0 to 7 must show video memory and rows
    // 8 and 9 the notice. On a single row it is 0, and nothing of the PC screen is checked.
    const int noticeTop = size.rows - static_cast<int>(size.notice.size());
    for (int row = 0; row < noticeTop; ++row) {
      for (int column = 0; column < size.columns; ++column) {
        const auto shown = term.vterm.cell(column, row);
        ASSERT_EQ(shown.ch, cp437::toUnicode(video.ch(column, row))) << "cell (" << column << ", " << row << ")";
        ASSERT_EQ(shown.background, kAnsiOfPc[video.attr(column, row) >> 4]);
      }
    }
    for (int row = noticeTop; row < size.rows; ++row)
      EXPECT_EQ(term.vterm.trimmedRow(row), size.notice[static_cast<size_t>(row - noticeTop)]) << "row " << row;
  }
}

// The rows each terminal row shows, as the first letters of the PC rows (row r begins
// with 'A' + r), the hint's first letter where it shows.
std::string rowsShown(const test::VtermScreen& vterm, int rows) {
  // A blank row adds nothing, so the string comes out shorter and the comparison fails instead of
  // hiding the gap.
  std::string firsts;
  for (int row = 0; row < rows; ++row) firsts += vterm.trimmedRow(row).substr(0, 1);
  return firsts;
}

TEST(ScreenEncoder, OnATerminalOfTwentyFourRowsTheViewShowsThemFromItsTopAndAHintOverTheLast) {
  Terminal term(TerminalCapabilities::ansi(), kColumns, 24);
  Video video;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) video.put(column, row, static_cast<uint8_t>('A' + row), 0x1E);
  const std::string fromRow0 = "ABCDEFGHIJKLMNOPQRSTUVWX";
  const std::string fromRow1 = "BCDEFGHIJKLMNOPQRSTUVWXY";
  // Each step starts from the view the last one left: the view turns down, a hint covers its last
  // row, the view turns back under the hint, and the hint goes, which must bring the covered row X
  // back.
  const struct {
    int top;
    const char* hint;
    std::string shown;
  } steps[] = {
      {1, "", fromRow1},
      {1, "hint: one row more", fromRow1.substr(0, 23) + "h"},
      {0, "hint: one row more", fromRow0.substr(0, 23) + "h"},
      {0, "", fromRow0},
  };
  term.show(video);
  EXPECT_EQ(rowsShown(term.vterm, 24), fromRow0);
  for (const auto& step : steps) {
    term.encoder.setTop(step.top);
    term.encoder.setHint(step.hint);
    const size_t bytes = term.show(video);
    EXPECT_EQ(rowsShown(term.vterm, 24), step.shown) << "top " << step.top << ", hint \"" << step.hint << "\"";
    // Redrawing all 24 rows would take at least 24 * 80 = 1920 glyph bytes, so the limit rules
    // that out.
    EXPECT_LT(bytes, 1000u) << "a turn of the view scrolls, a hint draws one row";
  }
  term.encoder.setHint("hint: one row more");
  term.show(video);
  EXPECT_EQ(term.vterm.trimmedRow(23), "hint: one row more");
  EXPECT_EQ(term.vterm.cell(0, 23).background, kAnsiOfPc[7]) << "in the notice's colours";
  // Encoder and terminal are resized separately and must both be told. With 25 rows nothing is
  // left to turn to, so the setTop(1) that follows must not shift the rows.
  term.encoder.resize(kColumns, kRows);
  term.vterm.resize(kColumns, kRows);
  term.encoder.setTop(1);
  term.show(video);
  EXPECT_EQ(rowsShown(term.vterm, kRows), fromRow0 + "h")
      << "a terminal of 25 rows shows them all, the hint over the last";
  term.encoder.setHint("");
  term.show(video);
  EXPECT_EQ(rowsShown(term.vterm, kRows), fromRow0 + "Y");
}

TEST(ScreenEncoder, AResizeToFullSizeDrawsTheWholeScreenAgain) {
  Terminal term(TerminalCapabilities::ansi(), kColumns, kRows);
  Video video;
  drawBox(video, 0, 0, 80, 25, 0x1F);
  // Only the encoder is told of the smaller size, and video memory never changes. The second
  // resize alone must make it redraw what the small view and its notice left behind.
  term.encoder.resize(70, 20);
  term.show(video);
  term.encoder.resize(80, 25);
  term.show(video);
  EXPECT_TRUE(showsInSixteenColours(term, video));
}

// Every cell of the rows the picture takes is written in its own colours, so that a
// terminal with a light default background shows a clean rectangle, not ragged bars.
TEST(ScreenEncoder, ThePictureIsWholeRowsInTheirColoursAndEndsBelowTheLastShownRow) {
  const TerminalCapabilities caps = TerminalCapabilities::ansi();
  const ScreenEncoder encoder(caps, kColumns, kRows);
  Video video;
  video.put(0, 0, 'H', 0x1F);
  video.put(1, 0, 'i', 0x1F);
  video.put(5, 2, 0xC9, 0x4E);
  video.put(6, 2, 0x20, 0x40);
  // The pointer is put on the H, but the colours expected below are the plain attributes, so the
  // picture must leave it out.
  video.mouseColumn = 0;
  video.mouseRow = 0;
  // The first prompt takes terminal row 0, so PC row r appears on terminal row r + 1. PC row 1 is
  // blank but kept, since row 2 below it shows something; the blank rows after that are dropped.
  test::VtermScreen vterm(kColumns, 30);
  vterm.write("$ prompt\r\n");
  vterm.write(encoder.picture(video.screen()));
  vterm.write("$ ");
  EXPECT_EQ(vterm.trimmedRow(1), "Hi");
  EXPECT_EQ(vterm.trimmedRow(2), "");
  EXPECT_EQ(vterm.trimmedRow(3), "     \u2554");
  EXPECT_EQ(vterm.trimmedRow(4), "$") << "the prompt comes below the last line that shows something";
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const uint8_t attr = video.attr(column, row);
      const auto shown = vterm.cell(column, row + 1);
      ASSERT_EQ(shown.foreground, kAnsiOfPc[attr & 15]) << "cell (" << column << ", " << row << ")";
      ASSERT_EQ(shown.background, kAnsiOfPc[attr >> 4]) << "cell (" << column << ", " << row << ")";
    }
  }
  EXPECT_EQ(vterm.cell(1, 4).background, -1) << "colours stop where the picture does";
  EXPECT_EQ(vterm.lostLines(), 0);
}

TEST(ScreenEncoder, ThePictureOfAFullScreenKeepsEveryRow) {
  const ScreenEncoder encoder(TerminalCapabilities::ansi(), kColumns, kRows);
  Video video;
  video.fill(0xB0, 0x17);
  // One row more than the picture, for the line the cursor ends on; a further line break would
  // push the first row out and be counted as lost.
  test::VtermScreen vterm(kColumns, 26);
  vterm.write(encoder.picture(video.screen()));
  for (int row = 0; row < kRows; ++row) EXPECT_EQ(vterm.cell(79, row).ch, U'\u2591') << "row " << row;
  EXPECT_EQ(vterm.lostLines(), 0);
}

TerminalCapabilities xtermLineDrawing(const char* codeset) { return test::capsWith(codeset, test::kXtermLineDrawing); }

TerminalCapabilities vt100LineDrawing(const char* codeset) {
  TerminalCapabilities caps = test::capsWith(codeset, test::kVt100LineDrawing);
  caps.colours = 0;
  return caps;
}

TerminalCapabilities withoutLineDrawing(const char* codeset) {
  TerminalCapabilities caps = TerminalCapabilities::ansi();
  caps.codeset = codeset;
  return caps;
}

// What libvterm shows for the VT100 line-drawing characters (its own choice for ≤ and ≥).
char32_t decGraphic(char c) {
  // Indexed by distance from the backtick: 'q' is 0x71 - 0x60 = 17, the horizontal line. The 31
  // entries reach to '~', and a byte outside that range gives '?', so it shows up as a mismatch.
  constexpr std::u32string_view kFromBacktick =
      U"\u25C6\u2592\u2409\u240C\u240D\u240A\u00B0\u00B1\u2424\u240B"
      U"\u2518\u2510\u250C\u2514\u253C\u23BA\u23BB\u2500\u23BC\u23BD"
      U"\u251C\u2524\u2534\u252C\u2502\u2A7D\u2A7E\u03C0\u2260\u00A3\u00B7";
  return c >= '`' && c <= '~' ? kFromBacktick[static_cast<size_t>(c - '`')] : U'?';
}

// The character a terminal shows for each code, from the glyph set's bytes.
GlyphOf shownBy(const TerminalCapabilities& caps) {
  // The returned function outlives this call and so must own the glyph set. The shared pointer
  // lets std::function copy it cheaply. As the expectation comes from GlyphSet itself, tests using
  // this check that the glyphs arrive, not that they are well chosen; the table in the last test
  // does that.
  auto glyphs = std::make_shared<GlyphSet>(caps);
  return [glyphs](uint8_t code) -> char32_t {
    const GlyphSet::Glyph& glyph = (*glyphs)[code];
    const char byte = glyph.text()[0];
    if (glyph.source == GlyphSet::Source::LineDrawing) return decGraphic(byte);
    return static_cast<unsigned char>(byte);  // ASCII or Latin-1: the byte is the code point
  };
}

TEST(ScreenEncoder, OutsideUtf8TheTerminalShowsVideoMemoryAfterEveryChange) {
  const struct {
    const char* what;
    TerminalCapabilities caps;
    unsigned char firstForbidden, lastForbidden;  // bytes the character set cannot show
  } cases[] = {
      {"ASCII with line drawing", xtermLineDrawing("ANSI_X3.4-1968"), 0x80, 0xFF},
      {"ASCII without line drawing", withoutLineDrawing("ANSI_X3.4-1968"), 0x80, 0xFF},
      {"Latin-1 with line drawing", xtermLineDrawing("ISO-8859-1"), 0x80, 0x9F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Terminal term(c.caps);
    Video video;
    for (const Change& change : changes()) {
      SCOPED_TRACE(change.what);
      change.apply(video);
      term.show(video);
      ASSERT_TRUE(showsInSixteenColours(term, video, shownBy(c.caps)));
    }
    // Looks at the raw bytes of all steps together, since the emulated terminal could swallow a
    // forbidden byte and still show the right cells.
    for (const char byte : term.sent) {
      const auto b = static_cast<unsigned char>(byte);
      ASSERT_FALSE(b >= c.firstForbidden && b <= c.lastForbidden) << "byte 0x" << std::hex << int(b);
    }
  }
}

TEST(ScreenEncoder, OutsideUtf8GlyphsAreTheCharacterSetsThenLineDrawingThenAscii) {
  const struct {
    uint8_t code;
    char32_t ascii, latin1, plainAscii;  // with line drawing; Latin-1 with it; ASCII without it
  } table[] = {
      {'A', U'A', U'A', U'A'},
      {0x00, U' ', U' ', U' '},
      {0xC9, U'\u250C', U'\u250C', U'+'},  // double corner: single one
      {0xCD, U'\u2500', U'\u2500', U'='},
      {0xBA, U'\u2502', U'\u2502', U'|'},
      {0xC5, U'\u253C', U'\u253C', U'+'},
      {0xB6, U'\u2524', U'\u2524', U'+'},
      {0xB0, U'\u2592', U'\u2592', U'.'},  // every shade: the checkerboard
      {0xB2, U'\u2592', U'\u2592', U'#'},
      {0xDB, U'#', U'#', U'#'},
      {0x82, U'e', U'\u00E9', U'e'},       // é
      {0xE1, U'B', U'\u00DF', U'B'},       // ß
      {0x15, U'S', U'\u00A7', U'S'},       // §
      {0x9C, U'\u00A3', U'\u00A3', U'L'},  // £
      {0xF8, U'\u00B0', U'\u00B0', U'o'},  // °
      {0xF3, U'\u2A7D', U'\u2A7D', U'<'},  // ≤, as libvterm draws the VT100's
      {0xFA, U'\u00B7', U'\u00B7', U'.'},  // ·
      {0x01, U'o', U'o', U'o'},
      {0x1B, U'<', U'<', U'<'},
      {0x7F, U'^', U'^', U'^'},
  };
  const struct {
    const char* what;
    TerminalCapabilities caps;
    // The row type has no name, so decltype takes it from the table; lambdas without captures
    // convert to this plain function pointer.
    char32_t (*expected)(const decltype(table[0])&);
  } sets[] = {
      {"ASCII, xterm", xtermLineDrawing("ANSI_X3.4-1968"), [](const auto& row) { return row.ascii; }},
      {"ASCII, VT100", vt100LineDrawing("ANSI_X3.4-1968"), [](const auto& row) { return row.ascii; }},
      {"Latin-1, xterm", xtermLineDrawing("ISO-8859-1"), [](const auto& row) { return row.latin1; }},
      {"ASCII, no line drawing", withoutLineDrawing("ANSI_X3.4-1968"), [](const auto& row) { return row.plainAscii; }},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(set.what);
    Terminal term(set.caps);
    // Goes straight to the terminal and ahead of the first frame, so that the line-drawing set is
    // ready when the encoder's bytes switch to it.
    term.vterm.write(set.caps.enableLineDrawing);
    Video video;
    // Side by side, bright and normal in turn: without colours each normal one comes after a reset.
    const int count = static_cast<int>(std::size(table));
    for (int i = 0; i < count; ++i) video.put(i, 3, table[i].code, i % 2 ? 0x07 : 0x0F);
    term.show(video);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(term.vterm.cell(i, 3).ch, set.expected(table[i])) << "code 0x" << std::hex << int(table[i].code);
  }
}

}  // namespace
}  // namespace pc
