/*
 * Checks that the rectangle, its size fields and the two scroll bar thumbs stay in step, whichever
 * of them is changed. Keys, thumb drags, scrollTo and resize each alter the size; the tests then
 * measure the black outline and the thumb offsets in pixels. Painting toggles the outline, so a
 * test that sets the fields itself paints once before the change and once after it. Sizes stay
 * between 0 and the client's width or height.
 */
#include "programs/gscroll/box_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/key_codes.h"
#include "tests/support/toolkit/graphics_fixture.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/graphics/scroll_bar.h"
#include "toolkit/graphics/scroll_thumb.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// gscroll's view on its grey desktop: the view area's client is 265 x 117 at
// (86, 100), so the rectangle is centred on (218, 158); bars' travel 257 and 109.
class BoxViewTest : public GraphicsToolkitTest {
 protected:
  void SetUp() override {
    GraphicsToolkitTest::SetUp();
    desktop->window->clear(' ', 0x70);
    view = new BoxView(0x33, CLOSE_BOX, colorSchemes[7]);
    view->resize(301, 151);
    view->insert(desktop, 75, 75);
    // Half the client size, rounded down: 265 / 2 = 132 and 117 / 2 = 58.
    view->boxWidth = 132;
    view->boxHeight = 58;
    view->paint();
    view->updateScrollBars();
  }

  // The black pixels of the view area: exactly the rectangle's outline.
  std::string drawnBox() const { return colourBounds(86, 100, 350, 216, BLACK); }
  // The size is halved as an integer around the centre, so neighbouring sizes can look alike: 132
  // and 133 both reach 66 pixels to each side, from 152 to 284.
  static std::string expectedBox(int w, int h) {
    return std::to_string(218 - w / 2) + "," + std::to_string(158 - h / 2) + " " + std::to_string(218 + w / 2) + "," +
           std::to_string(158 + h / 2);
  }
  // The four corners belong to two sides each, hence the 4 taken off: 132 x 58 draws 133 x 59
  // pixels and gives 2 * 192 - 4 = 380. With a side of one pixel the outline is a plain line: 0 x
  // 58 gives 59.
  static int outlinePixels(int w, int h) {
    const int sideW = w / 2 * 2 + 1;
    const int sideH = h / 2 * 2 + 1;
    return sideW == 1 || sideH == 1 ? sideW * sideH : 2 * (sideW + sideH) - 4;
  }
  // Orientation 0 is the horizontal bar, measured from the left; the other is measured from the
  // top.
  int thumbOffset(const ScrollBar* bar) const {
    const Canvas* thumb = bar->thumb->window->area();
    const Canvas* area = bar->window->area();
    return bar->orientation == 0 ? thumb->left() - area->left() : thumb->top() - area->top();
  }

  BoxView* view = nullptr;
};

TEST_F(BoxViewTest, StartsWithAHalfSizeRectangleAndTheThumbsToMatch) {
  EXPECT_EQ(view->maxWidth, 265);
  EXPECT_EQ(view->maxHeight, 117);
  EXPECT_EQ(drawnBox(), expectedBox(132, 58));
  EXPECT_EQ(countColour(86, 100, 350, 216, BLACK), outlinePixels(132, 58));
  EXPECT_EQ(thumbOffset(view->hBar), 129);  // ceil(132 / 265 * 257)
  EXPECT_EQ(thumbOffset(view->vBar), 55);   // ceil(58 / 117 * 109)
  EXPECT_EQ(countColour(0, 0, 638, 478, RED), 0) << "no stray pixel of an early paint on the desktop";
}

TEST_F(BoxViewTest, ArrowKeysChangeTheRectangleAndMoveTheThumbs) {
  // The cases include steps that would pass a limit: 250 + 33 = 283 stops at 265, and 110 + 14 =
  // 124 stops at 117. Others land exactly on 0, such as 33 - 33 and 14 - 14.
  struct Case {
    uint16_t key;
    int16_t width, height;  // before
    int16_t newWidth, newHeight;
  };
  // Steps: 265 / 8 = 33 for the width, 117 / 8 = 14 for the height.
  const Case cases[] = {
      {pc::keys::Left, 132, 58, 131, 58},        {pc::keys::Left, 0, 58, 0, 58},
      {pc::keys::Right, 132, 58, 133, 58},       {pc::keys::Right, 265, 58, 265, 58},
      {pc::keys::Up, 132, 58, 132, 57},          {pc::keys::Up, 132, 0, 132, 0},
      {pc::keys::Down, 132, 116, 132, 117},      {pc::keys::Down, 132, 117, 132, 117},
      {pc::keys::ShiftLeft, 100, 58, 67, 58},    {pc::keys::ShiftLeft, 33, 58, 0, 58},
      {pc::keys::ShiftRight, 250, 58, 265, 58},  {pc::keys::ShiftRight, 231, 58, 264, 58},
      {pc::keys::ShiftUp, 132, 20, 132, 6},      {pc::keys::ShiftUp, 132, 14, 132, 0},
      {pc::keys::ShiftDown, 132, 110, 132, 117}, {pc::keys::ShiftDown, 132, 50, 132, 64},
  };
  view->setTarget(&theEvent);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " from " + std::to_string(c.width) + "x" + std::to_string(c.height));
    // Removes the outline at its old size. This has to come before the fields change, or the old
    // outline would stay on the screen and be counted with the new one.
    view->paint();
    view->boxWidth = c.width;
    view->boxHeight = c.height;
    view->paint();
    view->hBar->setFraction(0.9f, 0);  // off the value, so that the key's update shows
    view->vBar->setFraction(0.1f, 1);
    key(static_cast<int16_t>(c.key));
    EXPECT_EQ(view->boxWidth, c.newWidth);
    EXPECT_EQ(view->boxHeight, c.newHeight);
    EXPECT_EQ(drawnBox(), expectedBox(c.newWidth, c.newHeight));
    EXPECT_EQ(countColour(86, 100, 350, 216, BLACK), outlinePixels(c.newWidth, c.newHeight));
    // The thumb stops one pixel short of the full travel: width 265 works out to 257, but the
    // offset is 256. The vertical bar stops at 108 in the same way.
    EXPECT_EQ(thumbOffset(view->hBar), std::min(256.0, std::ceil(c.newWidth / 265.0 * 257)));
    EXPECT_EQ(thumbOffset(view->vBar), std::min(108.0, std::ceil(c.newHeight / 117.0 * 109)));
  }
  EXPECT_EQ(frameOf(view), "75,75 307x173") << "shifted arrows change the rectangle, not the window's place";
}

// The rectangle is drawn away and back, and the thumb set again from the same value.
TEST_F(BoxViewTest, LeftAtZeroRedrawsInPlace) {
  view->setTarget(&theEvent);
  view->paint();
  view->boxWidth = 0;
  view->paint();
  view->updateScrollBars();
  const Pixels before = screenPixels();
  key(static_cast<int16_t>(pc::keys::Left));
  EXPECT_EQ(view->boxWidth, 0);
  EXPECT_EQ(screenPixels(), before) << firstDifference(screenPixels(), before);
  // Puts the thumb out of place while the width stays 0. The key must set it back although the
  // size does not change.
  view->hBar->setFraction(0.5f, 0);
  key(static_cast<int16_t>(pc::keys::Left));
  EXPECT_EQ(thumbOffset(view->hBar), 0);
  EXPECT_EQ(screenPixels(), before) << firstDifference(screenPixels(), before);
}

TEST_F(BoxViewTest, ThumbDragsResizeTheRectangle) {
  struct Case {
    // The drags press 7 pixels in from the thumb's corner in both directions and then move well
    // past the end of the bar.
    const char* drag;
    int16_t width, height;
  };
  // The horizontal thumb's frame is at (212, 225), the vertical one's at (359, 152).
  // At the end of its bar a thumb is at offset 256 of 257: 9961, which gives 264.
  const Case cases[] = {
      {"move 219 232\npress left\nmove 150 232\nmove 10 232\nrelease left\n", 0, 58},
      {"move 219 232\npress left\nmove 630 232\nrelease left\n", 264, 58},
      {"move 366 159\npress left\nmove 366 120\nmove 366 10\nrelease left\n", 132, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    script(c.drag);
    passUntilScriptDone();
    EXPECT_EQ(view->boxWidth, c.width);
    EXPECT_EQ(view->boxHeight, c.height);
    EXPECT_EQ(drawnBox(), expectedBox(c.width, c.height));
    EXPECT_EQ(countColour(86, 100, 350, 216, BLACK), outlinePixels(c.width, c.height));
    // Returns to the starting size, outline and thumbs, because the next script presses where the
    // thumb was at the start.
    view->paint();
    view->boxWidth = 132;
    view->boxHeight = 58;
    view->paint();
    view->updateScrollBars();
  }
}

TEST_F(BoxViewTest, ScrollToSetsASizeRoundedUp) {
  // The second argument picks the bar: 0 sets the width, 1 the height. The product is about
  // 133.004, so rounding to the nearest would give 133 and not 134.
  view->scrollTo(0.5019f, 0);
  EXPECT_EQ(view->boxWidth, 134);  // ceil(0.5019 * 265)
  view->scrollTo(0.25f, 1);
  EXPECT_EQ(view->boxHeight, 30);  // ceil(29.25)
  // No paint is called here: scrollTo has already replaced the old outline, which was taller.
  EXPECT_EQ(drawnBox(), expectedBox(134, 30));
}

TEST_F(BoxViewTest, AShrinkingResizeKeepsTheRectangleInside) {
  // The client shrinks by as much as the window, 100 and 50, and the 132 x 58 rectangle still
  // fits, so it keeps its size.
  view->resize(201, 101);
  EXPECT_EQ(view->maxWidth, 165);
  EXPECT_EQ(view->maxHeight, 67);
  EXPECT_EQ(view->boxWidth, 132);
  EXPECT_EQ(view->boxHeight, 58);
  // Now the limits are 65 x 37, smaller than the rectangle, which is cut to them in both
  // directions.
  view->resize(101, 71);
  EXPECT_EQ(view->boxWidth, 65);
  EXPECT_EQ(view->boxHeight, 37);
}

}  // namespace
}  // namespace test
