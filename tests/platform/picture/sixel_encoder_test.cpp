/*
 * Checks the sixel encoder at three depths: the rectangle it chooses for a changed region, the
 * picture a terminal model shows after each update, and the bytes themselves. The two tests that
 * encode follow one path: pixels go into a Framebuffer, the tracker turns the changed rectangle
 * into an update, and encode writes that update as bytes. The tracker must be given the layout and
 * the encoder's grid for it before the first update.
 */
#include "platform/picture/sixel_encoder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "platform/picture/picture_tracker.h"
#include "tests/support/picture/picture_screen.h"

namespace pc {
namespace {

// A sixel character paints a column of six pixels, so an image's height comes in steps of six
// rows.
constexpr int kBand = 6;
// Bands and cell rows of these heights seldom end together: every 48 rows for cells of 16, every
// 78 for cells of 13.
constexpr int kCellHeights[] = {13, 16, 17, 19};

PictureLayout layoutWithCells(int cellWidth, int cellHeight) {
  PictureLayout layout;
  layout.cellWidth = cellWidth;
  layout.cellHeight = cellHeight;
  return layout;
}

// Every region of whole cell rows, anywhere: its image is whole bands from a cell row's
// top to a cell row's end (or the picture's), and covers it.
TEST(SixelEncoder, ImagesAreWholeBandsThatEndACellRowOrThePicture) {
  for (const int cellHeight : kCellHeights) {
    SCOPED_TRACE("cells of " + std::to_string(cellHeight) + " rows");
    const PictureLayout layout = layoutWithCells(8, cellHeight);
    for (int top = 0; top < layout.height; top += cellHeight)
      for (int rows = 1; rows <= 3; ++rows) {
        // The last region is cut at the picture's end: with a height of 480 and cells of 13, the
        // one from row 468 ends at 479, not 480.
        const PixelRect region{16, top, 31, std::min(top + rows * cellHeight, layout.height) - 1};
        const PixelRect image = SixelEncoder::imageArea(layout, region);
        SCOPED_TRACE("rows " + std::to_string(region.top) + " to " + std::to_string(region.bottom));
        const int end = image.bottom + 1;
        EXPECT_EQ((end - image.top) % kBand, 0);
        EXPECT_EQ(image.top % cellHeight, 0);
        // The picture's end counts too because it need not end a cell row: 480 rows are 36 cells
        // of 13 and 12 rows more.
        EXPECT_TRUE(end % cellHeight == 0 || end == layout.height) << "ends at " << end;
        EXPECT_LE(end, layout.height);
        EXPECT_LE(image.top, region.top);
        EXPECT_GE(image.bottom, region.bottom);
        EXPECT_EQ(image.left, region.left);
        EXPECT_EQ(image.right, region.right);
      }
  }
  // With no cell size set there are no cell rows to align to, and the full picture, 80 whole
  // bands, comes back as it went in.
  const PictureLayout unknown;
  EXPECT_EQ(SixelEncoder::imageArea(unknown, {0, 0, 639, 479}), (PixelRect{0, 0, 639, 479}));
}

// A terminal that blanks what an image leaves of its last band and text row (as mlterm
// does; the model is as strict) shows every frame as the screen is, whatever its cells.
TEST(SixelEncoder, EveryFrameShowsAsTheScreenIsInCellsOfAnyHeight) {
  for (const int cellHeight : kCellHeights) {
    SCOPED_TRACE("cells of " + std::to_string(cellHeight) + " rows");
    Framebuffer framebuffer;
    PictureTracker tracker;
    SixelEncoder encoder;
    const PictureLayout layout = layoutWithCells(7, cellHeight);
    tracker.setLayout(layout, encoder.gridWidth(layout), encoder.gridHeight(layout));
    test::PictureScreen terminal(7 * 100, cellHeight * 40, 7, cellHeight);
    // The full picture comes first, since the model starts without one. The later rectangles, down
    // to a single pixel, test that a partial image leaves its surroundings intact.
    const PixelRect changes[] = {{0, 0, 639, 479},  {100, 100, 100, 100}, {3, 470, 50, 479},
                                 {630, 0, 639, 30}, {200, 150, 420, 160}, {0, 240, 639, 241}};
    uint8_t colour = 1;
    for (const PixelRect& change : changes) {
      // Colours step every 7 rows, so they also change inside a band, and the growing base makes
      // each repaint differ: pixel (100, 100) goes from 3 to 4.
      for (int y = change.top; y <= change.bottom; ++y)
        for (int x = change.left; x <= change.right; ++x) framebuffer.row(y)[x] = (colour + x / 5 + y / 7) & 15;
      ++colour;
      std::string bytes;
      ASSERT_TRUE(encoder.encode(tracker, tracker.update({&framebuffer, change, {}}), bytes));
      terminal.feed(bytes);
      ASSERT_EQ(terminal.error(), "");
      const std::vector<uint32_t> shown = terminal.picture(640, 480);
      for (int i = 0; i < 640 * 480; ++i)
        ASSERT_EQ(shown[i], kGraphicsPalette[framebuffer.pixels()[i]]) << "at " << i % 640 << "," << i / 640;
    }
  }
}

TEST(SixelEncoder, DefinesOnlyTheColoursAnImageShowsAndRepeatsRuns) {
  Framebuffer framebuffer;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) framebuffer.row(y)[x] = x < 320 ? 1 : 14;
  PictureTracker tracker;
  SixelEncoder encoder;
  const PictureLayout layout = layoutWithCells(8, 16);
  tracker.setLayout(layout, encoder.gridWidth(layout), encoder.gridHeight(layout));
  std::string bytes;
  ASSERT_TRUE(encoder.encode(tracker, tracker.update({&framebuffer, Framebuffer::bounds(), {}}), bytes));
  const std::regex definition("#[0-9]+;2;");
  EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), definition), std::sregex_iterator()), 2)
      << "blue and yellow, once each";
  // The character ~ sets all six pixels of a column, and !320 repeats it over half of the 640
  // columns.
  EXPECT_NE(bytes.find("!320~"), std::string::npos) << "each half of a band as one repeat";
  EXPECT_LT(bytes.size(), 2000u);
}

}  // namespace
}  // namespace pc
