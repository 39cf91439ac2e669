#include "toolkit/graphics/graphics_canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/graphics/graphics.h"
#include "tests/support/toolkit/graphics_fixture.h"

namespace test {
namespace {

class GraphicsCanvasTest : public GraphicsToolkitTest {
 protected:
  void SetUp() override {
    GraphicsToolkitTest::SetUp();
    canvas = std::make_unique<GraphicsCanvas>();
    canvas->resize(200, 40);
    canvas->moveTo(100, 50);
  }

  // What raw library calls draw for a text at screen (x, y) in colour c, on black.
  Pixels referenceText(int16_t x, int16_t y, const char* text, int16_t c) {
    const Pixels before = screenPixels();
    cleardevice();
    setcolor(c);
    outtextxy(x, y, text);
    const Pixels reference = screenPixels();
    restore(before);
    return reference;
  }

  static void cleardevice() {
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, getmaxx(), getmaxy());
  }

  static void restore(const Pixels& pixels) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) putpixel(x, y, pixels[y * 640 + x]);
  }

  // Made once the toolkit has set its text style.
  std::unique_ptr<GraphicsCanvas> canvas;
};

TEST_F(GraphicsCanvasTest, MeasuresLinesInTheTextStyleOfItsMaking) {
  EXPECT_EQ(canvas->lineHeight(), textheight("H") * 4 / 3);
  EXPECT_EQ(canvas->lineHeight(), 21);  // the sans-serif font at size 4 is 16 pixels high
  EXPECT_EQ(canvas->textHeight(3), 63);
  EXPECT_EQ(canvas->textWidth("Press"), textwidth("Press"));
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  const GraphicsCanvas later;
  EXPECT_EQ(later.lineHeight(), 10);
  EXPECT_EQ(canvas->lineHeight(), 21);
}

TEST_F(GraphicsCanvasTest, PutStringPaintsAOneLineBoxAndTheTextAtItsCorner) {
  const int w = textwidth("Hi");
  const Pixels text = referenceText(105, 53, "Hi", YELLOW);
  canvas->putString(5, 3, "Hi", 0x1E);
  EXPECT_EQ(colourBounds(0, 0, 639, 479, BLUE), "105,53 " + std::to_string(104 + w) + ",73");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inBox = x >= 105 && x <= 104 + w && y >= 53 && y <= 73;
      const uint8_t expected = text[y * 640 + x] == YELLOW ? YELLOW : inBox ? BLUE : BLACK;
      ASSERT_EQ(pixelAt(x, y), expected) << x << "," << y;
    }
  canvas->putChars(60, 3, "Hi");
  EXPECT_NE(countColour(160, 53, 200, 73, YELLOW), 0) << "putChars draws in the colour putString left";
  EXPECT_EQ(countColour(160, 53, 200, 73, BLUE), 0) << "putChars paints no box";
}

// Text running past an edge of the canvas is cut there: inside, the pixels are
// those of the uncut text; outside, nothing changes.
TEST_F(GraphicsCanvasTest, TextIsCutAtTheCanvasEdges) {
  struct Case {
    int16_t x, y;
  };
  const Case cases[] = {{180, 3}, {-12, 3}, {40, 30}, {40, -8}};
  const char* text = "Window";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    cleardevice();
    const Pixels uncut = referenceText(static_cast<int16_t>(100 + c.x), static_cast<int16_t>(50 + c.y), text, WHITE);
    setcolor(WHITE);
    canvas->putChars(c.x, c.y, text);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool inside = canvas->contains(static_cast<int16_t>(x), static_cast<int16_t>(y));
        ASSERT_EQ(pixelAt(x, y), inside ? uncut[y * 640 + x] : uint8_t{BLACK}) << x << "," << y;
      }
    EXPECT_NE(countColour(100, 50, 299, 89, WHITE), 0);
  }
}

TEST_F(GraphicsCanvasTest, PutStringLeavesTheViewportAsItWas) {
  canvas->putString(5, 3, "Hi", 0x1E);
  viewporttype vp{};
  getviewsettings(&vp);
  EXPECT_EQ(vp.left, 0);
  EXPECT_EQ(vp.top, 0);
  EXPECT_EQ(vp.right, getmaxx());
  EXPECT_EQ(vp.bottom, getmaxy());
}

// A canvas only partly on the screen still draws its text at its own coordinates.
TEST_F(GraphicsCanvasTest, TextOfACanvasHangingOffTheScreenStaysInPlace) {
  canvas->moveTo(-20, -10);
  const Pixels uncut = referenceText(-20 + 25, -10 + 12, "Hi", WHITE);
  setcolor(WHITE);
  canvas->putChars(25, 12, "Hi");
  EXPECT_EQ(screenPixels(), uncut) << firstDifference(screenPixels(), uncut);
}

// fill decides as a text canvas does: one row on its row alone, one column on its
// column alone, a block on its column first, so a block starting left of the canvas
// is not drawn at all.
TEST_F(GraphicsCanvasTest, FillClipsLikeATextCanvas) {
  struct Case {
    int16_t x, y, w, h;
    const char* painted;  // "none" or "left,top right,bottom" on the screen
  };
  const Case cases[] = {
      {10, 5, 20, 6, "110,55 129,60"}, {10, 5, 0, 6, "none"},
      {10, 5, 20, 0, "none"},          {-5, 0, 10, 1, "100,50 104,50"},
      {-5, 0, 10, 3, "none"},          {0, -1, 1, 3, "100,50 100,51"},
      {0, -1, 10, 3, "100,50 109,51"}, {190, 35, 20, 10, "290,85 299,89"},
      {200, 5, 5, 5, "none"},          {5, 40, 5, 5, "none"},
      {10, 5, -3, 4, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    cleardevice();
    canvas->fill(c.x, c.y, c.w, c.h, 'x', 0x4F);
    EXPECT_EQ(colourBounds(0, 0, 639, 479, RED), c.painted);
    if (std::string(c.painted) != "none") {
      int l, t, r, b;
      std::sscanf(c.painted, "%d,%d %d,%d", &l, &t, &r, &b);
      EXPECT_EQ(countColour(0, 0, 639, 479, RED), (r - l + 1) * (b - t + 1)) << "a solid box";
    }
  }
}

TEST_F(GraphicsCanvasTest, FillPlaneTakesItsValueAsTheAttributeOnAnyPlane) {
  for (uint8_t plane : {0, 1, 7}) {
    cleardevice();
    canvas->fillPlane(0, 0, 10, 10, 0x1E, plane);
    EXPECT_EQ(colourBounds(0, 0, 639, 479, BLUE), "100,50 109,59");
    EXPECT_EQ(countColour(0, 0, 639, 479, BLUE), 100);
  }
}

TEST_F(GraphicsCanvasTest, FramesOfNoKnownKindDrawNothing) {
  for (uint8_t style : {0x40, 0x05, 0x00, 0xF3}) {
    canvas->drawFrame(0, 0, 50, 30, style, 0x7E);
    EXPECT_EQ(countColour(0, 0, 639, 479, BLACK), 640 * 480) << int{style};
  }
}

TEST_F(GraphicsCanvasTest, PlainFramesAreNestedRectanglesInTheForeground) {
  canvas->drawFrame(10, 5, 30, 20, 0x12, 0x0E);
  // Two one-pixel rings: the outer from (110, 55) to (139, 74), the inner 1 pixel inside.
  EXPECT_EQ(countColour(0, 0, 639, 479, YELLOW), 2 * (30 + 20) * 2 - 8 - 8);
  for (int ring = 0; ring < 2; ++ring) {
    const int l = 110 + ring, t = 55 + ring, r = 139 - ring, b = 74 - ring;
    EXPECT_EQ(countColour(l, t, r, t, YELLOW), r - l + 1);
    EXPECT_EQ(countColour(l, b, r, b, YELLOW), r - l + 1);
    EXPECT_EQ(countColour(l, t, l, b, YELLOW), b - t + 1);
    EXPECT_EQ(countColour(r, t, r, b, YELLOW), b - t + 1);
  }
  EXPECT_EQ(countColour(112, 57, 137, 72, YELLOW), 0) << "the inside is left alone";
}

// Raised bevels: left and top edges (with the top-right and bottom-left corners) in
// the background colour, right and bottom edges in the foreground; sunken ones the
// other way round.
TEST_F(GraphicsCanvasTest, BevelsLightTheTopLeftAndDarkenTheBottomRight) {
  struct Case {
    uint8_t style;
    uint8_t light;
    uint8_t dark;
  };
  const Case cases[] = {{0x31, LIGHTGRAY, DARKGRAY}, {0x21, DARKGRAY, LIGHTGRAY}, {0x33, LIGHTGRAY, DARKGRAY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.style});
    cleardevice();
    canvas->drawFrame(10, 5, 30, 20, c.style, 0x78);
    const int rings = c.style & 0x0F;
    int ringPixels = 0;
    for (int i = 0; i < rings; ++i) {
      ringPixels += 2 * ((30 - 2 * i) + (20 - 2 * i)) - 4;
      const int l = 110 + i, t = 55 + i, r = 139 - i, b = 74 - i;
      EXPECT_EQ(countColour(l, t, r, t, c.light), r - l + 1) << "top, ring " << i;
      EXPECT_EQ(countColour(l, t, l, b, c.light), b - t + 1) << "left, ring " << i;
      EXPECT_EQ(countColour(r, t + 1, r, b, c.dark), b - t) << "right, ring " << i;
      EXPECT_EQ(countColour(l + 1, b, r, b, c.dark), r - l) << "bottom, ring " << i;
    }
    EXPECT_EQ(countColour(0, 0, 639, 479, BLACK), 640 * 480 - ringPixels) << "nothing but the rings";
  }
}

TEST_F(GraphicsCanvasTest, FramesAreNotClippedToTheCanvas) {
  canvas->drawFrame(-10, -10, 30, 30, 0x11, 0x0F);
  EXPECT_EQ(colourBounds(0, 0, 639, 479, WHITE), "90,40 119,69");
}

}  // namespace
}  // namespace test
