/*
 * Checks that canvas drawing takes local coordinates, clips them to the canvas and reaches the
 * right cells. Most tests draw through a view placed on the emulated screen and read back the view
 * together with a border around it, so a write that leaks over an edge fails the comparison. Block
 * copies and swaps pair this view with a small off-screen canvas that owns its buffer. The screen
 * helpers do not share one argument order: the row text helper takes the row first, the attribute
 * helpers the column.
 */
#include "toolkit/display/text_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "tests/support/text/video_text.h"

namespace {

using Rows = std::vector<std::string>;

// A screen of '.' in 0x07 and a 10 x 4 screen view at (5, 3). Results are read as
// the canvas plus a one-cell border (columns 4 to 15, rows 2 to 7), so anything
// drawn outside the canvas shows.
class ScreenView : public ::testing::Test {
 protected:
  // Also called by hand inside the case loops, so each case starts from a fresh screen and no
  // earlier drawing can hide a miss.
  void SetUp() override {
    pc::headless::reset();
    screenImage().fillBlock(0, 0, 80, 25, '.', 0x07);
    view.resize(10, 4);
    view.moveTo(5, 3);
  }

  // Reads six rows of twelve cells: the 4 canvas rows and 10 columns with one cell more on each
  // side.
  static Rows region() {
    Rows rows;
    for (int row = 2; row <= 7; ++row) rows.push_back(test::rowText(row, 4, 12));
    return rows;
  }

  // The canvas rows inside the border, the border all dots.
  static Rows framed(const Rows& canvasRows) {
    // The border and the rows must add up to what region() reads, so a canvas row has to be 10
    // characters and there must be 4 of them.
    Rows rows{"............"};
    for (const std::string& r : canvasRows) rows.push_back("." + r + ".");
    rows.push_back("............");
    return rows;
  }

  TextCanvas view{&screenImage()};
};

// The expected canvas for calls that are clipped away completely.
const Rows kUntouched = {"..........", "..........", "..........", ".........."};

TEST_F(ScreenView, PutStringClipsAtEveryEdge) {
  struct Case {
    int16_t x, y;
    const char* text;
    Rows rows;
  };
  const Case cases[] = {
      {0, 0, "Hello", {"Hello.....", "..........", "..........", ".........."}},
      {-3, 0, "abcdef", {"def.......", "..........", "..........", ".........."}},
      {7, 1, "abcdef", {"..........", ".......abc", "..........", ".........."}},
      {-2, 3, "0123456789abcd", {"..........", "..........", "..........", "23456789ab"}},
      {10, 1, "abc", kUntouched},
      {0, -1, "abc", kUntouched},
      {0, 4, "abc", kUntouched},
      {-6, 2, "abcdef", kUntouched},
      {3, 2, "", kUntouched},
  };
  // Text cut at the left loses its first characters instead of moving: at x = -3, "abcdef" shows
  // as "def". The 14-character case loses 2 on the left and 2 on the right, leaving "23456789ab".
  for (const Case& c : cases) {
    SetUp();
    view.putString(c.x, c.y, c.text, 0x4E);
    EXPECT_EQ(region(), framed(c.rows)) << "putString(" << c.x << ", " << c.y << ", \"" << c.text << "\")";
  }
}

TEST_F(ScreenView, PutStringSetsAttributesAndPutCharsKeepsThem) {
  view.fill(0, 0, 10, 1, ' ', 0x1E);
  view.putString(1, 0, "ab", 0x4E);
  view.putChars(5, 0, "cd");
  EXPECT_EQ(test::rowText(3, 5, 10), " ab  cd   ");
  // The two cells of "ab" take 0x4E, while "cd" at columns 5 and 6 keeps the 0x1E of the fill.
  EXPECT_EQ(test::attrRun(5, 3, 8), "1E 4E 4E 1E 1E 1E 1E 1E");
  view.putChars(-1, 1, "xyz");
  // The 'x' falls in the border column and is dropped; the border still shows its dot.
  EXPECT_EQ(test::rowText(4, 4, 4), ".yz.");
  EXPECT_EQ(test::attrRun(5, 4, 2), "07 07");
}

TEST_F(ScreenView, FillDrawsOnlyThePartInside) {
  struct Case {
    int16_t x, y, w, h;
    Rows rows;
  };
  const Case cases[] = {
      {1, 1, 3, 2, {"..........", ".###......", ".###......", ".........."}},
      {-2, -1, 4, 3, {"##........", "##........", "..........", ".........."}},
      {8, 2, 5, 5, {"..........", "..........", "........##", "........##"}},
      {-1, 3, 20, 1, {"..........", "..........", "..........", "##########"}},
      {3, -2, 1, 3, {"...#......", "..........", "..........", ".........."}},
      {0, 0, 20, 20, {"##########", "##########", "##########", "##########"}},
      {0, 0, 0, 3, kUntouched},
      {0, 0, 3, 0, kUntouched},
      {0, 0, -1, 2, kUntouched},
      {-5, 0, 3, 1, kUntouched},
      {10, 0, 2, 2, kUntouched},
      {0, 4, 2, 2, kUntouched},
      {2, -3, 1, 3, kUntouched},
  };
  // Position and size are clipped together: a 4 x 3 block at (-2, -1) loses two columns and one
  // row, so 2 x 2 cells remain. Empty, negative and outside blocks must draw nothing.
  for (const Case& c : cases) {
    SetUp();
    view.fill(c.x, c.y, c.w, c.h, '#', 0x2F);
    EXPECT_EQ(region(), framed(c.rows)) << "fill(" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ")";
  }
}

TEST_F(ScreenView, FillPlaneChangesOneByteOfTheClippedCells) {
  view.putString(0, 0, "ABCDEFGHIJ", 0x1E);
  view.fillPlane(-1, 0, 3, 1, 0x08, 1);
  EXPECT_EQ(test::rowText(3, 5, 3), "ABC");
  // The run starts on the border column, so its first 07 shows that the cell cut off at x = -1 was
  // not touched.
  EXPECT_EQ(test::attrRun(4, 3, 4), "07 08 08 1E");
  view.fillPlane(8, -1, 5, 2, ' ', 0);
  // Columns 8 and 9 are blanked, 'H' at column 7 stays, and the last dot belongs to the border.
  // The attributes checked next stay as they were.
  EXPECT_EQ(test::rowText(3, 12, 4), "H  .");
  EXPECT_EQ(test::attrRun(13, 3, 3), "1E 1E 07");
}

TEST_F(ScreenView, DrawFrameInEveryBoxSet) {
  struct Case {
    uint8_t style;
    int16_t x, y, w, h;
    Rows rows;
  };
  const Case cases[] = {
      {0x11, 0, 0, 10, 4, {"┌────────┐", "│........│", "│........│", "└────────┘"}},
      {0x21, 0, 0, 10, 4, {"╔════════╗", "║........║", "║........║", "╚════════╝"}},
      {0x31, 0, 0, 10, 4, {"┌--------┐", "|........|", "|........|", "└--------┘"}},
      {0x01, 1, 0, 4, 3, {".    .....", ". .. .....", ".    .....", ".........."}},
      {0x22, 0, 0, 10, 4, {"╔════════╗", "║╔══════╗║", "║╚══════╝║", "╚════════╝"}},
      {0x11, -1, -1, 5, 3, {"...│......", "───┘......", "..........", ".........."}},
      // A second frame one cell wide: the last of the eight fills, the corner, wins.
      {0x12, 6, 0, 3, 3, {"......┌─┐.", "......│┘│.", "......└─┘.", ".........."}},
      {0x10, 0, 0, 10, 4, kUntouched},
      {0x41, 0, 0, 10, 4, kUntouched},
      {0xF3, 0, 0, 10, 4, kUntouched},
  };
  // The high hex digit of the style picks the box set and the low one the number of nested frames,
  // so 0x22 draws two frames of set 2. A count of zero or a set outside the known ones draws
  // nothing. Set 0 draws blanks, which show against the dots.
  for (const Case& c : cases) {
    SetUp();
    view.drawFrame(c.x, c.y, c.w, c.h, c.style, 0x1F);
    // The cast makes the style print as a number; a uint8_t would be written as a character.
    EXPECT_EQ(region(), framed(c.rows)) << "style " << std::hex << int(c.style);
  }
}

TEST_F(ScreenView, DrawFrameUsesTheAttributeAndKeepsTheInterior) {
  view.fill(0, 0, 10, 4, 'x', 0x30);
  view.drawFrame(0, 0, 10, 4, 0x11, 0x1F);
  EXPECT_EQ(test::attrRun(5, 3, 10), "1F 1F 1F 1F 1F 1F 1F 1F 1F 1F");
  // The left side has the frame's attribute, and the cells right after it still have the one from
  // the fill.
  EXPECT_EQ(test::attrRun(5, 4, 3), "1F 30 30");
  EXPECT_EQ(test::rowText(4, 5, 10), "│xxxxxxxx│");
}

TEST_F(ScreenView, ScrollMovesOnlyTheCanvas) {
  view.putString(0, 0, "row0", 0x07);
  view.putString(0, 1, "row1", 0x07);
  // Direction 0 moves the rows up by one. Row 1 receives the dots of row 2, so "row1" is left only
  // at the top.
  view.scroll(0, 1);
  EXPECT_EQ(region(), framed({"row1......", "..........", "..........", ".........."}));
  view.scroll(3, 2);
  // Direction 3 shifts right by two, and the two columns left behind keep their old "ro", which
  // gives "rorow1".
  EXPECT_EQ(region(), framed({"rorow1....", "..........", "..........", ".........."}));
}

TEST_F(ScreenView, AScreenViewKeepsTheScreenStride) {
  TextCanvas fresh(&screenImage());
  EXPECT_EQ(fresh.width(), 80);
  EXPECT_EQ(fresh.height(), 25);
  EXPECT_TRUE(fresh.image().isExternal());
  EXPECT_EQ(fresh.image().width(), 80);
  fresh.moveTo(70, 20);
  fresh.resize(3, 2);
  fresh.putString(0, 1, "abcd", 0x07);
  EXPECT_EQ(test::rowText(21, 69, 5), ".abc.");
  // The image has to keep the width of 80 although the canvas is 3 wide, as that width is the
  // distance between rows. With a stride of 3, row 1 would start three cells to the right of row 0
  // on the same screen line.
  EXPECT_EQ(fresh.image().width(), 80);
}

// The target position, the size and the source position of one copy; x and y are in the small
// canvas, sx and sy in the screen view.
struct BlockCase {
  int16_t x, y, w, h, sx, sy;
  Rows saved;  // the 4 x 3 off-screen canvas afterwards, started as "----"
};

// The screen view holds "0123456789", "abcdefghij", "ABCDEFGHIJ", "klmnopqrst".
void writeRows(TextCanvas& canvas, const Rows& rows) {
  // Writes from column 0 with 0x07, the screen's own attribute, so these rows differ from the
  // background by their characters alone.
  for (size_t y = 0; y < rows.size(); ++y) canvas.putString(0, static_cast<int16_t>(y), rows[y].c_str(), 0x07);
}

// Collects the characters of a canvas through its local coordinates; attributes are not included
// and need a check of their own.
Rows readRows(const TextCanvas& offScreen) {
  Rows rows;
  for (int y = 0; y < offScreen.height(); ++y) {
    std::string row;
    for (int x = 0; x < offScreen.width(); ++x)
      row += static_cast<char>(offScreen.image().cellAddress(static_cast<int16_t>(x), static_cast<int16_t>(y))[0]);
    rows.push_back(row);
  }
  return rows;
}

const Rows kScreenRows = {"0123456789", "abcdefghij", "ABCDEFGHIJ", "klmnopqrst"};

TEST_F(ScreenView, CopyRectShrinksToWhatBothCanvasesHold) {
  const BlockCase cases[] = {
      {0, 0, 4, 3, 0, 0, {"0123", "abcd", "ABCD"}},   {0, 0, 10, 10, 2, 1, {"cdef", "CDEF", "mnop"}},
      {1, 1, 10, 10, 0, 0, {"----", "-012", "-abc"}}, {0, 0, 4, 3, 7, 2, {"HIJ-", "rst-", "----"}},
      {0, 0, 2, 2, 10, 0, {"----", "----", "----"}},  {0, 0, 2, 2, 0, 4, {"----", "----", "----"}},
      {4, 0, 2, 2, 0, 0, {"----", "----", "----"}},   {0, 0, 0, 2, 0, 0, {"----", "----", "----"}},
  };
  // The size shrinks to what is left on both sides. A 10 x 10 copy to (1, 1) has 3 x 2 cells of
  // room in the target, and a 4 x 3 copy from (7, 2) finds only 3 x 2 in the source. A start
  // outside either canvas, or a zero width, copies nothing.
  for (const BlockCase& c : cases) {
    SetUp();
    writeRows(view, kScreenRows);
    TextCanvas saved(nullptr);
    saved.resize(4, 3);
    saved.fill(0, 0, 4, 3, '-', 0x07);
    saved.copyRect(c.x, c.y, c.w, c.h, view, c.sx, c.sy);
    EXPECT_EQ(readRows(saved), c.saved) << "copyRect(" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ", "
                                        << c.sx << ", " << c.sy << ")";
    // The source must come out of the copy unchanged.
    EXPECT_EQ(region(), framed(kScreenRows));
  }
}

TEST_F(ScreenView, CopyRectRestoresOntoTheScreen) {
  TextCanvas saved(nullptr);
  saved.resize(4, 3);
  saved.fill(0, 0, 4, 3, '=', 0x4E);
  // At (8, 2) the view has two columns and two rows left, so 2 x 2 of the 4 x 3 cells are drawn
  // and the border keeps its 07.
  view.copyRect(8, 2, 4, 3, saved, 0, 0);
  EXPECT_EQ(region(), framed({"..........", "..........", "........==", "........=="}));
  EXPECT_EQ(test::attrRun(13, 5, 3), "4E 4E 07");
}

TEST_F(ScreenView, SwapRectExchangesAndSwappingTwiceRestores) {
  writeRows(view, kScreenRows);
  TextCanvas saved(nullptr);
  saved.resize(4, 3);
  saved.fill(0, 0, 4, 3, '-', 0x4E);

  // Columns 7 to 9 and rows 2 and 3 are all that remain in the view. The fourth column and third
  // row of the small canvas take no part and keep their dashes.
  view.swapRect(7, 2, 4, 3, saved, 0, 0);  // shrinks to 3 x 2
  EXPECT_EQ(region(), framed({"0123456789", "abcdefghij", "ABCDEFG---", "klmnopq---"}));
  EXPECT_EQ(readRows(saved), (Rows{"HIJ-", "rst-", "----"}));
  EXPECT_EQ(test::attrAt(12, 5), 0x4E);

  // The same arguments shrink to the same cells, so the second swap puts both characters and
  // attributes back.
  view.swapRect(7, 2, 4, 3, saved, 0, 0);
  EXPECT_EQ(region(), framed(kScreenRows));
  EXPECT_EQ(test::attrAt(12, 5), 0x07);
  EXPECT_EQ(readRows(saved), (Rows{"----", "----", "----"}));
}

// An off-screen canvas keeps local (0, 0) at its first cell wherever it is placed,
// so no write can leave its buffer.
TEST(OffScreenCanvas, StartsEmptyAndKeepsItsOriginWhenMoved) {
  // This test does not use the fixture, so it resets the machine itself.
  pc::headless::reset();
  TextCanvas canvas(nullptr);
  EXPECT_EQ(canvas.width(), 0);
  EXPECT_EQ(canvas.height(), 0);
  EXPECT_FALSE(canvas.image().isExternal());
  canvas.resize(3, 2);
  canvas.fill(0, 0, 3, 2, '.', 0x07);
  canvas.moveTo(10, 10);
  EXPECT_EQ(canvas.left(), 10);
  // Moving changes the recorded position but not the origin, unlike a screen view, whose origin
  // has to follow its place on the screen.
  EXPECT_EQ(canvas.image().origin(), canvas.image().base());
  canvas.putString(1, 1, "xy", 0x07);
  // The text lands at the local position (1, 1) as if the canvas had never been moved to (10, 10).
  EXPECT_EQ(readRows(canvas), (Rows{"...", ".xy"}));
}

}  // namespace
