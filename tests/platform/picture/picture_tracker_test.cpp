/*
 * Checks which parts of the picture the tracker reports as changed and what it renders for them.
 * Each test starts with an update that reports the whole picture, since nothing was sent before;
 * later updates are judged against the frame before them. The caller's damage just says where to
 * look: pixels that stayed the same are not reported, while a moved cursor is found without any
 * damage. Regions are in picture pixels, with both edges included.
 */
#include "platform/picture/picture_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pc {

void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

using Regions = std::vector<PixelRect>;

PictureLayout layoutOf(int width, int height, int cellWidth, int cellHeight) {
  PictureLayout layout;
  layout.width = width;
  layout.height = height;
  layout.cellWidth = cellWidth;
  layout.cellHeight = cellHeight;
  return layout;
}

// The tracker's damage after a first, whole frame: one change drawn, then the regions it
// reports: the blocks of 2 x 16 screen pixels that changed, widened to the grid of 6 x 13
// cells.
struct DamageCase {
  const char* what;
  PictureLayout layout;
  // The cursor is passed too, so that a case can show it and leave the framebuffer as it is.
  std::function<PixelRect(Framebuffer&, GraphicsCursor&)> change;  // returns the damage it marks
  Regions regions;
};

// Returns the area it filled, so a case can hand it on as its damage.
PixelRect fill(Framebuffer& framebuffer, const PixelRect& area, uint8_t colour) {
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) framebuffer.row(y)[x] = colour;
  return area;
}

GraphicsCursor arrowAt(int x, int y) {
  GraphicsCursor cursor;
  cursor.shown = true;
  cursor.x = x;
  cursor.y = y;
  // A screen mask of zeros clears the pixels under the cursor and a cursor mask of ones then sets
  // them, giving colour 15 whatever was there.
  cursor.screenMask.fill(0x0000);
  cursor.cursorMask.fill(0xFFFF);  // a white square
  return cursor;
}

TEST(PictureTracker, ReportsTheCellsOfWhatChangedSinceTheLastFrame) {
  const PictureLayout scaleOne = layoutOf(640, 480, 6, 13);
  const DamageCase cases[] = {
      {"one pixel: the cells of its block",
       scaleOne,
       [](Framebuffer& f, GraphicsCursor&) {
         // The pixel lies in the block 100-101 by 96-111. Widened to cells, columns become 96-101
         // and rows 7 * 13 = 91 to 9 * 13 - 1 = 116.
         return fill(f, {100, 100, 100, 100}, 4);
       },
       {{96, 91, 101, 116}}},
      {"damage marked, pixels unchanged: nothing",
       scaleOne,
       [](Framebuffer&, GraphicsCursor&) {
         return PixelRect{0, 0, 639, 479};
       },
       {}},
      {"two bands apart: two regions",
       scaleOne,
       [](Framebuffer& f, GraphicsCursor&) {
         fill(f, {10, 10, 10, 10}, 4);
         // The damage spans both pixels and all between them, yet the unchanged middle is not
         // reported.
         return fill(f, {600, 400, 600, 400}, 4).unite({10, 10, 10, 10});
       },
       {{6, 0, 11, 25}, {600, 390, 605, 415}}},
      {"bands below each other, overlapping: one region",
       scaleOne,
       [](Framebuffer& f, GraphicsCursor&) {
         // Rows 20 to 40 touch the bands 16-31 and 32-47, which widen to 13-38 and 26-51. These
         // overlap, so they are joined.
         return fill(f, {20, 20, 30, 40}, 4);
       },
       {{18, 13, 35, 51}}},
      {"most of the picture: all of it",
       scaleOne,
       [](Framebuffer& f, GraphicsCursor&) {
         return fill(f, {0, 0, 639, 300}, 4);
       },
       {{0, 0, 639, 479}}},
      {"the cursor shown: its square",
       scaleOne,
       [](Framebuffer&, GraphicsCursor& c) {
         c = arrowAt(200, 200);
         // No damage is marked; the tracker has to notice the cursor by itself.
         return PixelRect{};
       },
       {{198, 182, 215, 233}}},
      {"at scale 2, the picture pixels that show the block",
       layoutOf(1280, 960, 6, 13),
       [](Framebuffer& f, GraphicsCursor&) {
         // The block covers picture pixels 200-203 by 192-223 at twice the size, and the cells are
         // applied after scaling.
         return fill(f, {100, 100, 100, 100}, 4);
       },
       {{198, 182, 203, 233}}},
      {"shrunk to half, the same",
       layoutOf(320, 240, 6, 13),
       [](Framebuffer& f, GraphicsCursor&) {
         // At half size the block is column 50, rows 48-55, which one cell across and two down
         // contain.
         return fill(f, {101, 101, 101, 101}, 4);
       },
       {{48, 39, 53, 64}}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    Framebuffer framebuffer;
    PictureTracker tracker;
    tracker.setLayout(c.layout, c.layout.cellWidth, c.layout.cellHeight);
    GraphicsCursor cursor;
    const Regions first = tracker.update({&framebuffer, Framebuffer::bounds(), cursor});
    EXPECT_EQ(first, (Regions{{0, 0, c.layout.width - 1, c.layout.height - 1}})) << "the whole picture first";
    // The change has to be made after the first update, or it would already belong to the frame
    // compared with.
    const PixelRect damage = c.change(framebuffer, cursor);
    EXPECT_EQ(tracker.update({&framebuffer, damage, cursor}), c.regions);
  }
}

TEST(PictureTracker, ACursorThatMovesAwayIsSentWhereItWasAndRenderedFromTheScreen) {
  Framebuffer framebuffer;
  PictureTracker tracker;
  tracker.setLayout(layoutOf(640, 480, 8, 16), 8, 16);
  tracker.update({&framebuffer, {}, arrowAt(100, 100)});
  const Regions regions = tracker.update({&framebuffer, {}, arrowAt(400, 300)});
  // Both squares are reported: where the cursor was, so that it is erased, and where it is now.
  // The first covers 100-115, which touches three cells of 8 pixels, 96 to 119.
  ASSERT_EQ(regions, (Regions{{96, 96, 119, 127}, {400, 288, 415, 319}}));
  std::vector<uint8_t> pixels;
  // Rendering uses the frame given to the last update, so the cursor is already at its new place.
  tracker.render({100, 100, 101, 100}, pixels);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0})) << "the old square shows the framebuffer again";
  tracker.render({400, 300, 401, 300}, pixels);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{15, 15})) << "the new one the cursor";
}

TEST(PictureTracker, ANewLayoutOrALostFrameSendsEverythingAgain) {
  Framebuffer framebuffer;
  PictureTracker tracker;
  tracker.setLayout(layoutOf(640, 480, 6, 13), 6, 13);
  tracker.update({&framebuffer, {}, {}});
  // The same frame again gives nothing, which shows that the full regions below come from
  // invalidate and setLayout.
  EXPECT_TRUE(tracker.update({&framebuffer, {}, {}}).empty());
  tracker.invalidate();
  EXPECT_EQ(tracker.update({&framebuffer, {}, {}}), (Regions{{0, 0, 639, 479}}));
  tracker.setLayout(layoutOf(1280, 960, 6, 13), 6, 13);
  EXPECT_EQ(tracker.update({&framebuffer, {}, {}}), (Regions{{0, 0, 1279, 959}}));
}

}  // namespace
}  // namespace pc
