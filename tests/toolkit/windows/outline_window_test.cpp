/*
 * Checks OutlineWindow, a window that draws just its edges, so the cells inside keep showing what
 * lies behind them. The tests size and place an outline, save the cells under the edges, draw the
 * frame, and compare the screen with the fixture's pattern after a hide or a restore. Saving has
 * to come before drawFrame, or the outline itself would be kept as background.
 */
#include "toolkit/windows/outline_window.h"

#include <gtest/gtest.h>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/windows/window_fixture.h"
#include "toolkit/windows/look_and_feel.h"

namespace {

using OutlineWindowTest = WindowFixture;

// The client starts as wide as the screen, 80, and the edges are added around it, so the frame is
// 82 wide and the area 25 + 2 rows high, more than the screen can show.
TEST_F(OutlineWindowTest, StartsAsAScreenSizedFrameOfBoxSetThree) {
  OutlineWindow outline(colorSchemes[1]);
  EXPECT_EQ(outline.frameCount(), 1);
  EXPECT_EQ(outline.frameSet(), 3);
  EXPECT_TRUE(outline.savesUnder());
  EXPECT_TRUE(outline.isResizable());
  EXPECT_FALSE(outline.hasShadow());
  EXPECT_EQ(outline.client()->width(), 80);
  EXPECT_EQ(outline.frame()->width(), 82);
  EXPECT_EQ(outline.area()->height(), 27);
}

// The interior shows through while the outline is up, and every cell under the
// edges is back after it is removed, for a 3 x 3 frame, a two-row frame and a large one.
TEST_F(OutlineWindowTest, SavesAndRestoresTheCellsUnderItsEdges) {
  struct Case {
    int16_t w, h, x, y;
  };
  // The frame is two cells larger each way than the client: 1 x 1 gives 3 x 3, 6 x 0 gives two
  // rows with nothing between them, and 0 x 1 gives two columns.
  const Case cases[] = {{1, 1, 10, 5}, {6, 0, 10, 5}, {30, 10, 20, 6}, {0, 1, 3, 3}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "client " << c.w << " x " << c.h);
    OutlineWindow outline(colorSchemes[1]);
    outline.resize(c.w, c.h);
    outline.moveTo(c.x, c.y);
    outline.saveUnder(*outline.area());
    outline.drawFrame(0, 0);
    // Clearing must leave the interior alone here, which the loop below checks cell by cell.
    outline.clear(0x20, 0);
    const Screen shown = screen();
    const Rect& frame = *outline.frame();
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) {
        const bool edge =
            inside(frame, x, y) && (y == frame.top() || y == frame.bottom() || x == frame.left() || x == frame.right());
        if (edge) {
          EXPECT_EQ(attrAt(shown, x, y), 0x31) << x << "," << y;
        } else {
          EXPECT_EQ(charAt(shown, x, y), charAt(background, x, y)) << x << "," << y;
          EXPECT_EQ(attrAt(shown, x, y), attrAt(background, x, y)) << x << "," << y;
        }
      }
    outline.restoreUnder(*outline.area());
    EXPECT_EQ(screen(), background) << differences(screen(), background);
  }
}

TEST_F(OutlineWindowTest, FrameShowsCornersDashesAndBars) {
  OutlineWindow outline(colorSchemes[1]);
  outline.resize(4, 1);
  outline.moveTo(10, 5);
  outline.saveUnder(*outline.area());
  outline.drawFrame(0, 0);
  EXPECT_EQ(test::rowText(5, 10, 6), "┌----┐");
  EXPECT_EQ(test::rowText(6, 10, 1), "|");
  EXPECT_EQ(test::rowText(6, 15, 1), "|");
  EXPECT_EQ(test::rowText(7, 10, 6), "└----┘");
  EXPECT_EQ(test::charAt(11, 6), charAt(background, 11, 6));  // the interior shows through
  EXPECT_EQ(test::attrAt(14, 6), attrAt(background, 14, 6));
}

// A two-row frame has no side columns between its rows: only the rows are kept.
TEST_F(OutlineWindowTest, TwoRowFrameTouchesOnlyItsRows) {
  OutlineWindow outline(colorSchemes[1]);
  outline.resize(3, 0);
  outline.moveTo(10, 5);
  outline.saveUnder(*outline.area());
  outline.drawFrame(0, 0);
  EXPECT_EQ(test::rowText(5, 10, 5), "┌---┐");
  EXPECT_EQ(test::rowText(6, 10, 5), "└---┘");
  outline.restoreUnder(*outline.area());
  EXPECT_EQ(screen(), background) << differences(screen(), background);
}

TEST_F(OutlineWindowTest, SwapHidesAndShowsTheOutlineOnly) {
  OutlineWindow outline(colorSchemes[1]);
  outline.resize(5, 3);
  outline.moveTo(30, 10);
  outline.saveUnder(*outline.area());
  outline.drawFrame(0, 0);
  const Screen shown = screen();
  outline.swapUnder(*outline.area(), 1);
  EXPECT_EQ(screen(), background) << differences(screen(), background);
  outline.moveTo(31, 11);  // moving while hidden: the edges now hold the outline
  // Showing at (31, 11) takes up other background cells than before; the hide after it must return
  // them and keep the outline's own cells, so that it appears unchanged back at (30, 10).
  outline.swapUnder(*outline.area(), 0);
  outline.swapUnder(*outline.area(), 1);
  EXPECT_EQ(screen(), background) << differences(screen(), background);
  outline.moveTo(30, 10);
  outline.swapUnder(*outline.area(), 0);
  EXPECT_EQ(screen(), shown) << differences(screen(), shown);
}

// Base behaviour kept: moveTo puts all three views at the same point.
TEST_F(OutlineWindowTest, MovesAllViewsToOnePoint) {
  OutlineWindow outline(colorSchemes[1]);
  outline.resize(4, 2);
  outline.moveTo(7, 3);
  // The client shares the area's corner instead of sitting one cell inside it, as a FramedWindow
  // client does with style 0x11.
  EXPECT_EQ(outline.client()->left(), 7);
  EXPECT_EQ(outline.client()->top(), 3);
  EXPECT_EQ(outline.area()->left(), 7);
  EXPECT_EQ(outline.textWidth("abc"), 0);
}

}  // namespace
