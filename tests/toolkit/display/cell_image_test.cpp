/*
 * Checks cell images, grids of character and attribute byte pairs, both as buffers the image
 * allocates itself and as views over memory it is handed. The tests fill an image with known
 * cells, run one operation and compare the result with expected rows or with a snapshot taken
 * beforehand. Those helpers read from the start of the buffer, so a moved origin shows up as
 * shifted content instead of being hidden. The last group works on the emulated video memory,
 * where the buffer address depends on the display mode and offsets wrap at the segment's end.
 */
#include "toolkit/display/cell_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/pc_memory.h"
#include "tests/support/text/video_text.h"

namespace {

using Cells = std::vector<uint16_t>;  // character in the low byte, attribute in the high byte

// Every cell different: characters 'A'..., attributes counting from 0x10.
void fillPattern(CellImage& image) {
  const int cells = image.width() * image.height();
  for (int i = 0; i < cells; ++i) {
    // Row 0 is walked past its width on purpose: cells lie row after row, so x = i reaches cell i
    // of the whole image. In a 12-wide image, i = 14 is column 2 of row 1.
    uint8_t* cell = image.baseAddress(static_cast<int16_t>(i), 0);
    // 58 characters run from 'A' to 'z', then repeat under the next attribute. Cell 57 is 'z' with
    // 0x10 and cell 58 is 'A' with 0x11, so the pair stays unique although the character does not.
    cell[0] = static_cast<uint8_t>('A' + i % 58);
    cell[1] = static_cast<uint8_t>(0x10 + i / 58);
  }
}

// Copies the cells out in row order, counted from the buffer's start and not from the origin. The
// copy is detached, so later operations on the image leave it unchanged.
Cells snapshot(const CellImage& image) {
  Cells out;
  for (int i = 0; i < image.width() * image.height(); ++i) {
    const uint8_t* cell = image.baseAddress(static_cast<int16_t>(i), 0);
    out.push_back(static_cast<uint16_t>(cell[0] | cell[1] << 8));
  }
  return out;
}

// Position of a cell in a snapshot of the same image; the width must not have changed since the
// snapshot was taken.
int indexOf(const CellImage& image, int x, int y) { return y * image.width() + x; }

// The characters of one row, for readable failures.
std::string rowChars(const CellImage& image, int y) {
  std::string out;
  for (int x = 0; x < image.width(); ++x)
    out += static_cast<char>(*image.baseAddress(static_cast<int16_t>(x), static_cast<int16_t>(y)));
  return out;
}

TEST(CellImageOwnership, ResizeKeepsOrReplacesAnOwnBuffer) {
  CellImage image(10, 5, nullptr);
  EXPECT_FALSE(image.isExternal());
  ASSERT_NE(image.base(), nullptr);
  uint8_t* first = image.base();

  // The origin is moved first so that the check after the resize proves it was put back; without
  // this, origin and base would be equal anyway.
  image.setOrigin(3, 2);
  image.resize(5, 10);  // same cell count: same buffer, origin back at its start
  EXPECT_EQ(image.base(), first);
  EXPECT_EQ(image.origin(), first);
  EXPECT_EQ(image.width(), 5);
  EXPECT_EQ(image.height(), 10);

  image.resize(20, 5);  // more cells: a new buffer
  EXPECT_NE(image.base(), first);
  EXPECT_EQ(image.origin(), image.base());
}

TEST(CellImageOwnership, ExternalImageChangesOnlyStrideAndSize) {
  std::vector<uint8_t> memory(80 * 25 * 2);
  CellImage image(80, 25, memory.data());
  EXPECT_TRUE(image.isExternal());
  // The origin is 85 cells in, one row of 80 plus 5 columns, which is byte 170.
  uint8_t* origin = image.setOrigin(5, 1);
  EXPECT_EQ(origin, memory.data() + (80 + 5) * 2);

  // Resizing an external image leaves the origin pointer where it was, but later addresses use the
  // new stride. Cell (1, 1) is now 41 cells, or 82 bytes, past the origin instead of 81 cells.
  image.resize(40, 10);
  EXPECT_EQ(image.base(), memory.data());
  EXPECT_EQ(image.origin(), origin);
  EXPECT_EQ(image.width(), 40);
  EXPECT_EQ(image.height(), 10);
  EXPECT_EQ(image.cellAddress(1, 1), origin + (40 + 1) * 2);
  EXPECT_EQ(image.baseAddress(1, 1), memory.data() + (40 + 1) * 2);
}

TEST(CellImageOwnership, NullBufferMeansNoneUntilResize) {
  // A null pointer given without a size leaves the image with no buffer at all, unlike the sized
  // constructor in the first test, which allocates one for null.
  CellImage image(nullptr);
  EXPECT_EQ(image.width(), 0);
  EXPECT_EQ(image.base(), nullptr);
  EXPECT_EQ(image.cellAddress(0, 0), nullptr);
  EXPECT_FALSE(image.isExternal());
  image.resize(3, 2);
  EXPECT_NE(image.base(), nullptr);
  image.fillBlock(0, 0, 3, 2, 'x', 0x1F);
  EXPECT_EQ(rowChars(image, 1), "xxx");
}

TEST(CellImageOwnership, NegativeOrZeroSizesAllocateNoCellsAndDoNotFail) {
  CellImage image(-1, 5, nullptr);
  EXPECT_NE(image.base(), nullptr);
  // Two negative sides multiply to a positive 12, while the constructor's -1 by 5 gives -5, so
  // both signs of the product are tried before the zero width.
  image.resize(-3, -4);
  image.resize(0, 7);
  EXPECT_EQ(image.width(), 0);
  EXPECT_EQ(image.height(), 7);
}

// Copies between overlapping blocks of one image must come out as if read from a
// snapshot taken before the copy, in every direction.
TEST(CellImageCopy, OverlappingCopyInOneImageIsCorrectInEveryDirection) {
  struct Shift {
    int dx, dy;
  };
  // The source block covers columns 4 to 8 and rows 3 to 5. The largest shifts, (3, 2) and (-4,
  // -1), still overlap it and keep the target inside the 12 x 8 image.
  const Shift shifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {3, 2}, {-4, -1}};
  for (const Shift s : shifts) {
    SCOPED_TRACE("shift " + std::to_string(s.dx) + "," + std::to_string(s.dy));
    CellImage image(12, 8, nullptr);
    fillPattern(image);
    const Cells before = snapshot(image);
    const int sx = 4, sy = 3, w = 5, h = 3;
    image.copyBlock(static_cast<int16_t>(sx + s.dx), static_cast<int16_t>(sy + s.dy), w, h, image, sx, sy);

    Cells expected = before;
    // The expected cells are read from the snapshot and not from the image, so a source cell
    // overwritten too early by the copy shows as a difference.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        expected[indexOf(image, sx + s.dx + x, sy + s.dy + y)] = before[indexOf(image, sx + x, sy + y)];
    EXPECT_EQ(snapshot(image), expected);
  }
}

TEST(CellImageCopy, CopiesBetweenImagesOfDifferentStrides) {
  CellImage screen(20, 6, nullptr);
  CellImage saved(4, 3, nullptr);
  fillPattern(screen);
  saved.fillBlock(0, 0, 4, 3, '.', 0x07);
  const Cells screenBefore = snapshot(screen);

  // Source cell (10, 2) is number 50 of the pattern, so the rows copied are "stu" and "MNO". A
  // copy that used one stride for both images would take its second row from the wrong place.
  saved.copyBlock(1, 1, 3, 2, screen, 10, 2);
  EXPECT_EQ(rowChars(saved, 0), "....");
  EXPECT_EQ(rowChars(saved, 1), "." + rowChars(screen, 2).substr(10, 3));
  EXPECT_EQ(rowChars(saved, 2), "." + rowChars(screen, 3).substr(10, 3));
  EXPECT_EQ(snapshot(screen), screenBefore);
  EXPECT_EQ(saved.cellAddress(1, 1)[1], screen.cellAddress(10, 2)[1]);
}

TEST(CellImageSwap, ExchangesBlocksAndIsItsOwnInverse) {
  CellImage a(10, 4, nullptr);
  CellImage b(3, 2, nullptr);
  fillPattern(a);
  b.fillBlock(0, 0, 3, 2, '#', 0x4E);
  const Cells aBefore = snapshot(a);
  const Cells bBefore = snapshot(b);

  a.swapBlock(6, 1, 3, 2, b, 0, 0);
  EXPECT_EQ(rowChars(a, 1).substr(6, 3), "###");
  EXPECT_EQ(rowChars(a, 2).substr(6, 3), "###");
  // The snapshot packs the character in the low byte and the attribute in the high one. First and
  // last cell of the block are checked, one for each byte.
  EXPECT_EQ(b.cellAddress(0, 0)[0], aBefore[indexOf(a, 6, 1)] & 0xFF);
  EXPECT_EQ(b.cellAddress(2, 1)[1], aBefore[indexOf(a, 8, 2)] >> 8);

  a.swapBlock(6, 1, 3, 2, b, 0, 0);
  EXPECT_EQ(snapshot(a), aBefore);
  EXPECT_EQ(snapshot(b), bBefore);
}

// Overlapping swaps in one row: the walk direction decides which way the cells rotate.
TEST(CellImageSwap, OverlappingSwapWalksByTheOrderOfTheTwoStarts) {
  struct Case {
    int16_t x, ox;
    const char* row;
  };
  const Case cases[] = {
      {1, 0, "bcdea"},  // other block starts lower: first to last
      {0, 1, "eabcd"},  // other block starts higher: last to first
  };
  // For x 1 and ox 0 the pairs are swapped left to right, carrying 'a' along: "bacde", "bcade",
  // "bcdae", "bcdea". Walking from the right carries 'e' to the front instead.
  for (const Case& c : cases) {
    CellImage image(5, 1, nullptr);
    image.writeChars(0, 0, "abcde", 5);
    image.swapBlock(c.x, 0, 4, 1, image, c.ox, 0);
    EXPECT_EQ(rowChars(image, 0), c.row) << "x " << c.x << " ox " << c.ox;
  }
}

// Directions 0 to 3 move the content up, down, left and right. Cells that receive nothing keep
// their old content, so a blank edge has to be filled by the caller. In the first case the block's
// rows "bcde", "hijk", "nopq" become "hijk", "nopq", "nopq".
TEST(CellImageScroll, MovesTheBlockInFourDirectionsAndLeavesTheRestBehind) {
  struct Case {
    int16_t dir, n;
    std::vector<std::string> rows;
  };
  // A 6 x 4 image holding rows "abcdef", "ghijkl", "mnopqr", "stuvwx";
  // the block scrolled is the 4 x 3 one at (1, 0).
  const Case cases[] = {
      {0, 1, {"ahijkf", "gnopql", "mnopqr", "stuvwx"}},
      {1, 1, {"abcdef", "gbcdel", "mhijkr", "stuvwx"}},
      {2, 1, {"acdeef", "gijkkl", "mopqqr", "stuvwx"}},
      {3, 1, {"abbcdf", "ghhijl", "mnnopr", "stuvwx"}},
      {0, 2, {"anopqf", "ghijkl", "mnopqr", "stuvwx"}},
      {3, 3, {"abcdbf", "ghijhl", "mnopnr", "stuvwx"}},
      {0, 3, {"abcdef", "ghijkl", "mnopqr", "stuvwx"}},  // n of the height or more: nothing
      {2, 4, {"abcdef", "ghijkl", "mnopqr", "stuvwx"}},  // n of the width or more: nothing
      {4, 1, {"abcdef", "ghijkl", "mnopqr", "stuvwx"}},  // unknown direction
      {0, 0, {"abcdef", "ghijkl", "mnopqr", "stuvwx"}},
      {1, -1, {"abcdef", "ghijkl", "mnopqr", "stuvwx"}},  // negative count
  };
  for (const Case& c : cases) {
    CellImage image(6, 4, nullptr);
    image.writeChars(0, 0, "abcdefghijklmnopqrstuvwx", 24);
    image.scroll(1, 0, 4, 3, c.dir, c.n);
    for (int y = 0; y < 4; ++y)
      EXPECT_EQ(rowChars(image, y), c.rows[y]) << "dir " << c.dir << " n " << c.n << " row " << y;
  }
}

TEST(CellImageScroll, TenByFiveBlockUpByOne) {
  CellImage image(10, 5, nullptr);
  fillPattern(image);
  const Cells before = snapshot(image);
  image.scroll(0, 0, 10, 5, 0, 1);
  Cells expected = before;
  // The first four rows take the row below, 10 cells further on. The last row keeps its cells
  // because the expectation started as a copy of the old image.
  for (int i = 0; i < 40; ++i) expected[i] = before[i + 10];
  EXPECT_EQ(snapshot(image), expected);

  const Cells after = snapshot(image);
  // A count equal to the height leaves no row to move, so the image must stay exactly as the first
  // scroll left it.
  image.scroll(0, 0, 10, 5, 0, 5);
  EXPECT_EQ(snapshot(image), after);
}

TEST(CellImageFill, FillsOnlyTheBlock) {
  CellImage image(6, 4, nullptr);
  image.fillBlock(0, 0, 6, 4, '.', 0x07);
  image.fillBlock(2, 1, 3, 2, '#', 0x4E);
  EXPECT_EQ(rowChars(image, 0), "......");
  EXPECT_EQ(rowChars(image, 1), "..###.");
  EXPECT_EQ(rowChars(image, 2), "..###.");
  EXPECT_EQ(rowChars(image, 3), "......");
  // Column 4 is the last one inside the block and column 5 the first outside, so an attribute
  // written one cell too far is caught.
  EXPECT_EQ(image.cellAddress(4, 2)[1], 0x4E);
  EXPECT_EQ(image.cellAddress(5, 2)[1], 0x07);
}

TEST(CellImageFill, PlaneFillChangesOneByteOfEachCell) {
  struct Case {
    uint8_t value, plane;
    const char* chars;
    uint8_t attr;
  };
  const Case cases[] = {
      {0x08, 1, "AB", 0x08},  // attribute plane: characters stay
      {0x20, 0, "  ", 0x1E},  // character plane: attributes stay
      {0x08, 7, "AB", 0x08},  // any plane but 0 is the attribute plane
  };
  for (const Case& c : cases) {
    CellImage image(2, 1, nullptr);
    image.writeString(0, 0, "AB", 0x1E, 2);
    image.fillPlaneBlock(0, 0, 2, 1, c.value, c.plane);
    EXPECT_EQ(rowChars(image, 0), c.chars) << "plane " << int(c.plane);
    EXPECT_EQ(image.cellAddress(0, 0)[1], c.attr);
    EXPECT_EQ(image.cellAddress(1, 0)[1], c.attr);
  }
}

TEST(CellImageText, StringsRunOnIntoTheNextRowAndIgnoreNul) {
  CellImage image(4, 2, nullptr);
  image.fillBlock(0, 0, 4, 2, '.', 0x07);
  // The length of 4 decides where the string ends, not the NUL. Writing starts at cell 2 of a
  // 4-wide row, so "ab" ends row 0 while the NUL and 'd' land in row 1.
  image.writeString(2, 0, "ab\0d", 0x70, 4);
  EXPECT_EQ(rowChars(image, 0), "..ab");
  EXPECT_EQ(image.cellAddress(0, 1)[0], 0);
  EXPECT_EQ(image.cellAddress(1, 1)[0], 'd');
  EXPECT_EQ(image.cellAddress(1, 1)[1], 0x70);
  EXPECT_EQ(image.cellAddress(2, 1)[1], 0x07);

  // The count of 2 stops the write before the 'z', and the third cell keeps its dot.
  image.writeChars(0, 1, "xyz", 2);
  EXPECT_EQ(rowChars(image, 1).substr(0, 3), "xy.");
  EXPECT_EQ(image.cellAddress(1, 1)[1], 0x70);  // attributes untouched
}

TEST(CellImageText, AddressesCountFromTheMovedOrigin) {
  CellImage image(5, 3, nullptr);
  image.fillBlock(0, 0, 5, 3, '.', 0x07);
  EXPECT_EQ(image.setOrigin(2, 1), image.base() + (5 + 2) * 2);
  image.writeChars(0, 0, "A", 1);
  // Local (1, 1) is added to the origin (2, 1), giving column 3 of row 2 in the buffer.
  image.fillBlock(1, 1, 1, 1, 'B', 0x07);
  EXPECT_EQ(rowChars(image, 1), "..A..");
  EXPECT_EQ(rowChars(image, 2), "...B.");
}

// Resets the emulated machine on both sides of a test, so a changed set-up such as the monochrome
// one does not carry over into tests outside this fixture.
class VideoMemory : public ::testing::Test {
 protected:
  void SetUp() override { pc::headless::reset(); }
  void TearDown() override { pc::headless::reset(); }
};

TEST_F(VideoMemory, TextBufferFollowsTheVideoMode) {
  // Both start at 0xFF, a value neither check expects, so they pass only if the call fills them
  // in.
  uint8_t mode = 0xFF, page = 0xFF;
  EXPECT_EQ(videoInfo(mode, page), pc::farPointer(0xB800, 0));
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(page, 0);

  pc::headless::reset({.mouseInstalled = true, .monochrome = true});
  EXPECT_EQ(videoInfo(mode, page), pc::farPointer(0xB000, 0));
  EXPECT_EQ(mode, 7);
  EXPECT_EQ(videoBuffer(), pc::farPointer(0xB000, 0));
}

TEST_F(VideoMemory, ScreenImageViewsTheColourScreen) {
  EXPECT_EQ(screenImage().width(), 80);
  EXPECT_EQ(screenImage().height(), 25);
  EXPECT_TRUE(screenImage().isExternal());
  EXPECT_EQ(screenImage().base(), videoBuffer());
  // Two characters fit at columns 78 and 79; the third runs on into column 0 of the next row,
  // since the image itself does not clip.
  screenImage().writeString(78, 0, "xyz", 0x4E, 3);
  EXPECT_EQ(test::rowText(0, 78, 2), "xy");
  EXPECT_EQ(test::charAt(0, 1), 'z');
  EXPECT_EQ(test::attrAt(0, 1), 0x4E);
}

// A view whose origin lies before the screen wraps its offsets within the segment,
// as a far pointer does: cell (2, 1) of a view at (-2, -1) is the screen's (0, 0).
TEST_F(VideoMemory, OffsetsWrapWithinTheSegment) {
  CellImage view(videoBuffer());
  view.resize(80, 25);
  // One row and two columns before the start is 82 cells, or 164 bytes; 0x10000 - 164 is 0xFF5C.
  // Row 1 then starts 160 bytes later at 0xFFFC, so 'a' and 'b' fill the last four bytes of the
  // segment and 'c' wraps to offset 0.
  EXPECT_EQ(view.setOrigin(-2, -1), pc::farPointer(0xB800, 0xFF5C));
  view.writeString(0, 1, "abcd", 0x1F, 4);
  EXPECT_EQ(test::rowText(0, 0, 2), "cd");
  EXPECT_EQ(*pc::farPointer(0xB800, 0xFFFC), 'a');
  EXPECT_EQ(*pc::farPointer(0xB800, 0xFFFE), 'b');
}

}  // namespace
