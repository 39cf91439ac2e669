/*
 * Checks how the 640 x 480 screen is fitted into a terminal and how picture and screen pixels are
 * mapped to each other. Fitting works from the size in cells and pixels, with a fallback cell
 * size; the mapping follows from the picture's width and height alone.
 */
#include "platform/picture/picture_layout.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(PictureLayout, FitsByWholeStepsAboveTheLastRowOrShrinksKeepingTheAspect) {
  // The cell size is pixels divided by cells, 720 / 120 = 6, and one row is kept free. With 20
  // rows of 20 pixels, 380 remain; 378 is the next multiple of 6, and 378 * 4 / 3 = 504 gives the
  // width.
  const struct {
    TerminalSize size;
    int fallbackWidth, fallbackHeight;
    int width, height, cellWidth, cellHeight;
  } cases[] = {
      {{120, 40, 720, 520}, 0, 0, 640, 480, 6, 13},   {{240, 80, 1440, 1040}, 0, 0, 1280, 960, 6, 13},
      {{80, 38, 640, 494}, 0, 0, 640, 480, 8, 13},     // 37 rows of 13 = 481: scale 1 just fits
      {{80, 37, 640, 481}, 0, 0, 624, 468, 8, 13},     // 36 rows of 13 = 468: shrunk
      {{200, 20, 2000, 400}, 0, 0, 504, 378, 10, 20},  // wide and low: the height decides, whole bands
      {{120, 40, 0, 0}, 6, 13, 640, 480, 6, 13},       // pixels from the size at start
      {{120, 40, 0, 0}, 0, 0, 640, 480, 0, 0},         // nothing known: its own size
      {{0, 0, 0, 0}, 6, 13, 640, 480, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.columns) + " x " + std::to_string(c.size.rows) + " cells, " +
                 std::to_string(c.size.pixelWidth) + " x " + std::to_string(c.size.pixelHeight) + " pixels");
    const PictureLayout layout = PictureLayout::fit(c.size, c.fallbackWidth, c.fallbackHeight);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.cellWidth, c.cellWidth);
    EXPECT_EQ(layout.cellHeight, c.cellHeight);
    EXPECT_EQ(layout.shrunk(), c.width < 640);
  }
}

PictureLayout ofSize(int width, int height) {
  PictureLayout layout;
  layout.width = width;
  layout.height = height;
  return layout;
}

TEST(PictureLayout, ShrinkingDropsPixelsEvenlyAndWholeStepsRepeatThem) {
  // At half size picture column 319 shows screen column 319 * 640 / 320 = 638.
  const PictureLayout shrunk = ofSize(320, 240);
  EXPECT_EQ(shrunk.sourceX(0), 0);
  EXPECT_EQ(shrunk.sourceX(1), 2);
  EXPECT_EQ(shrunk.sourceX(319), 638);
  EXPECT_EQ(shrunk.firstX(1), 1) << "screen column 1 is not shown: the next picture column shows 2";
  const PictureLayout doubled = ofSize(1280, 960);
  EXPECT_EQ(doubled.sourceY(959), 479);
  EXPECT_EQ(doubled.firstY(1), 2);
  // Screen column 640 is one past the last, so this gives the exclusive end of the picture.
  EXPECT_EQ(doubled.firstX(640), 1280);
}

}  // namespace
}  // namespace pc
