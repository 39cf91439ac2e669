/*
 * Checks that the mouse cursor is laid over the picture at presentation and leaves the framebuffer
 * alone. The tests start graphics, then the mouse, move it through the headless machine and
 * compare presented pixels with the cursor's masks. They also count presentations, which getEvent
 * brings about when something has changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "tests/platform/graphics/graphics_test_support.h"
#include "tests/support/picture/screen_pixels.h"
#include "toolkit/graphics/cursor_shapes.h"
#include "toolkit/mouse/mouse.h"

namespace {

// A mouse as a program starts with it: theMouse outlives each test's fresh machine.
void startMouse() {
  theMouse = Mouse();
  theMouse.init(MOUSE_PIXELS);
}

// What the cursor shape makes of a pixel: AND with the screen mask, XOR with the cursor mask.
int expectedPixel(const CursorShape& shape, int column, int row, int under) {
  // Bit 15 of a mask row is the leftmost column, so column 0 shifts by 15 and column 15 by 0.
  const bool keep = (shape.screenMask[row] >> (15 - column)) & 1;
  const bool flip = (shape.cursorMask[row] >> (15 - column)) & 1;
  // With keep and flip both set the pixel is inverted: GREEN, 2, becomes 2 ^ 15 = 13. Flip alone
  // gives 15, neither gives 0.
  return ((keep ? under : 0) ^ (flip ? 15 : 0));
}

TEST(GraphicsCursor, EachShapeIsCompositedAtPresentationOnly) {
  for (int shapeIndex = 0; shapeIndex < 4; ++shapeIndex) {
    SCOPED_TRACE(shapeIndex);
    const CursorShape& shape = cursorShapes[shapeIndex];
    graphics_test::startGraphics();
    setfillstyle(SOLID_FILL, GREEN);
    bar(0, 0, 639, 479);
    // Copied before the mouse starts, so the comparison at the end shows that the cursor left no
    // trace in the framebuffer.
    const std::vector<uint8_t> framebuffer = test::screenPixels();
    startMouse();
    theMouse.setGraphicsCursor(shape);
    pc::headless::mouseMove(200, 150);
    // The hot spot, not the corner of the shape, lies on the mouse position.
    const int left = 200 - shape.hotX, top = 150 - shape.hotY;
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 16; ++column)
        ASSERT_EQ(pc::headless::presentedPixel(left + column, top + row), expectedPixel(shape, column, row, GREEN))
            << column << "," << row;
    EXPECT_EQ(pc::headless::presentedPixel(left - 1, top), GREEN);
    EXPECT_EQ(pc::headless::presentedPixel(left + 16, top + 16), GREEN);
    EXPECT_EQ(test::screenPixels(), framebuffer);
  }
}

TEST(GraphicsCursor, AHiddenCursorShowsNothingAndOneAtTheEdgeIsCut) {
  graphics_test::startGraphics();
  startMouse();
  theMouse.setGraphicsCursor(ArrowCursor);
  pc::headless::mouseMove(639, 479);
  // The mouse is on the last pixel of the screen, so just the shape's column 0, row 0 is left to
  // see.
  EXPECT_EQ(pc::headless::presentedPixel(639, 479), expectedPixel(ArrowCursor, 0, 0, 0));
  pc::headless::mouseMove(300, 300);
  EXPECT_EQ(pc::headless::presentedPixel(301, 302), 15);
  theMouse.hide();
  EXPECT_EQ(pc::headless::presentedPixel(301, 302), 0);
}

TEST(GraphicsCursor, PresentationHappensOnlyWhenSomethingChanged) {
  graphics_test::startGraphics();
  startMouse();
  int16_t x = 0, y = 0;
  // This first call presents whatever the start left pending, so the count below begins from a
  // settled state.
  theMouse.getEvent(x, y);
  const int presents = pc::headless::graphicsPresentCount();
  for (int i = 0; i < 10; ++i) theMouse.getEvent(x, y);
  EXPECT_EQ(pc::headless::graphicsPresentCount(), presents);
  theMouse.cursorOff();
  putpixel(10, 10, RED);
  theMouse.cursorOn();
  EXPECT_EQ(pc::headless::graphicsPresentCount(), presents);
  // Hiding, drawing and showing again are presented together here, as one more presentation.
  theMouse.getEvent(x, y);
  EXPECT_EQ(pc::headless::graphicsPresentCount(), presents + 1);
  EXPECT_EQ(pc::headless::presentedPixel(10, 10), RED);
}

}  // namespace
