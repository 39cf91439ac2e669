/*
 * Checks FramedWindow first on its own, reading its rectangles, buffers and painted pixels
 * directly, then inside a Panel on the desktop, comparing whole screens around hide, show and
 * moveTo. resize takes the client size and moveTo the top-left corner of the frame, so the
 * expected corners follow from those two calls, the frame thickness and the title bar. A
 * standalone window gets both calls before it draws or answers a hit test.
 */
#include "toolkit/graphics/framed_window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics.h"
#include "tests/support/toolkit/graphics_fixture.h"
#include "toolkit/core/panel.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/windows/look_and_feel.h"

namespace test {
namespace {

// The high nibble of an attribute is the background colour and the low nibble the foreground: 0xB8
// gives LIGHTCYAN and DARKGRAY, 0x30 gives CYAN and BLACK.
const uint8_t* const kScheme = colorSchemes[7];  // frame 0xB8, client 0x30

// Both corners are inclusive, so 20,30 121,97 is 102 by 68 pixels.
std::string rect(const Canvas* c) {
  return std::to_string(c->left()) + "," + std::to_string(c->top()) + " " + std::to_string(c->right()) + "," +
         std::to_string(c->bottom());
}

using FramedWindowTest = GraphicsToolkitTest;

TEST_F(FramedWindowTest, ATitleBarAddsSixteenPixelsAboveTheClient) {
  struct Case {
    int16_t style, flags;
    const char *frame, *client, *closeBox;
  };
  // The low nibble of the style is the frame thickness, and CLOSE_BOX adds the sixteen title rows.
  // With 0x11 the frame is 100 + 2 by 50 + 2 + 16 pixels, the client starts at 20 + 1 and 30 + 1 +
  // 16, and the close box lies 5 right and 2 down from the inner corner 21,31. Style 0x00 has no
  // lines but keeps the title rows.
  const Case cases[] = {
      {0x11, SAVE_UNDER | CLOSE_BOX, "20,30 121,97", "21,47 120,96", "26,33 36,43"},
      {0x33, CLOSE_BOX, "20,30 125,101", "23,49 122,98", "28,35 38,45"},
      {0x00, CLOSE_BOX, "20,30 119,95", "20,46 119,95", "25,32 35,42"},
      {0x23, SAVE_UNDER, "20,30 125,85", "23,33 122,82", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    FramedWindow window(c.style, c.flags, kScheme);
    window.resize(100, 50);
    window.moveTo(20, 30);
    EXPECT_EQ(rect(window.frame()), c.frame);
    EXPECT_EQ(rect(window.area()), c.frame) << "no shadow";
    EXPECT_EQ(rect(window.client()), c.client);
    // closeBox() is null without CLOSE_BOX, so it is tested before rect reads through it.
    EXPECT_EQ(window.closeBox() ? rect(window.closeBox()) : "none", c.closeBox);
  }
}

TEST_F(FramedWindowTest, TheCloseBoxIsItsElevenPixelSquare) {
  FramedWindow window(0x11, SAVE_UNDER | CLOSE_BOX, kScheme);
  window.resize(100, 50);
  window.moveTo(20, 30);
  struct Case {
    int16_t x, y;
    bool in;
  };
  // The corners 26,33 and 36,43 belong to the box and a pixel beyond them does not; 22,31 is in
  // the title bar but outside the box.
  const Case cases[] = {{26, 33, true},  {36, 43, true},  {31, 38, true},  {25, 33, false},
                        {37, 43, false}, {26, 32, false}, {36, 44, false}, {22, 31, false}};
  for (const Case& c : cases) EXPECT_EQ(window.closeBoxContains(c.x, c.y), c.in) << c.x << "," << c.y;
  FramedWindow plain(0x11, SAVE_UNDER | SHADOW_SIDE, kScheme);
  plain.resize(100, 50);
  plain.moveTo(20, 30);
  EXPECT_FALSE(plain.closeBoxContains(26, 33));
  EXPECT_TRUE(plain.hasShadow()) << "the shadow bits are kept";
}

TEST_F(FramedWindowTest, TheTitleBarIsSixteenAlternatingLinesWithARaisedCloseBox) {
  FramedWindow window(0x11, SAVE_UNDER | CLOSE_BOX, kScheme);
  window.resize(100, 50);
  window.moveTo(20, 30);
  window.drawFrame(0, 0);
  for (int y = 31; y <= 46; ++y) {
    const uint8_t stripe = (y - 31) % 2 == 0 ? BLACK : CYAN;  // the client background of 0x30
    EXPECT_EQ(countColour(21, y, 25, y, stripe), 5) << "left of the close box, row " << y;
    EXPECT_EQ(countColour(37, y, 120, y, stripe), 84) << "right of the close box, row " << y;
  }
  EXPECT_EQ(countColour(26, 33, 36, 33, LIGHTCYAN), 11) << "close box top edge";
  EXPECT_EQ(countColour(26, 33, 26, 43, LIGHTCYAN), 11) << "close box left edge";
  // The light edges own the top-right and bottom-left corners, so the dark edges are 10 pixels
  // long instead of 11.
  EXPECT_EQ(countColour(36, 34, 36, 43, DARKGRAY), 10) << "close box right edge";
  EXPECT_EQ(countColour(27, 43, 36, 43, DARKGRAY), 10) << "close box bottom edge";
  EXPECT_EQ(countColour(27, 34, 35, 42, CYAN), 81) << "close box inside";
  EXPECT_EQ(countColour(20, 30, 121, 30, DARKGRAY), 102) << "a plain frame line in the foreground";
  EXPECT_EQ(countColour(21, 47, 120, 96, BLACK), 100 * 50) << "the client is not drawn by drawFrame";
}

TEST_F(FramedWindowTest, AFramelessWindowDrawsNeitherFrameNorTitleBar) {
  FramedWindow window(0x00, SAVE_UNDER | CLOSE_BOX, kScheme);
  window.resize(100, 50);
  window.moveTo(20, 30);
  window.drawFrame(0x11, 0x0F);
  EXPECT_EQ(countColour(0, 0, 639, 479, BLACK), 640 * 480);
}

TEST_F(FramedWindowTest, ClearTakesOnlyPositiveAttributesAsTheClientColour) {
  FramedWindow window(0x11, 0, kScheme);
  window.resize(10, 10);
  window.moveTo(5, 5);
  // 0x9F has its top bit set, which makes it negative as a signed byte, so the palette keeps 0x30.
  // 0x1E is positive and replaces it.
  window.clear(' ', 0x9F);
  EXPECT_EQ(window.palette()[1], 0x30);
  EXPECT_EQ(countColour(6, 6, 15, 15, CYAN), 100);
  window.clear(' ', 0x1E);
  EXPECT_EQ(window.palette()[1], 0x1E);
  EXPECT_EQ(countColour(6, 6, 15, 15, BLUE), 100);
}

TEST_F(FramedWindowTest, MeasuresTextInPixelsOfTheClient) {
  FramedWindow window(0x11, 0, kScheme);
  EXPECT_EQ(window.textWidth("Don't Panic Action"), textwidth("Don't Panic Action"));
  // A line is 4/3 of the 16-pixel font height, 21 after rounding down, so two lines take 42.
  EXPECT_EQ(window.textHeight(2), 42);
}

TEST_F(FramedWindowTest, ImageBuffersGrowWithTheFrameAndNeverShrink) {
  FramedWindow window(0x11, SAVE_UNDER | CLOSE_BOX, kScheme);
  EXPECT_EQ(window.saveImage(), nullptr) << "nothing before the first resize";
  window.resize(100, 50);
  EXPECT_EQ(window.imageBytes(), imagesize(0, 0, 101, 67));
  const uint8_t* save = window.saveImage();
  const uint8_t* spare = window.spareImage();
  ASSERT_NE(save, nullptr);
  ASSERT_NE(spare, nullptr);
  // The smaller frame, 62 by 38, changes the reported size but fits the buffers already there, so
  // their addresses stay. The later 122 by 78 frame needs more room and both are replaced: a
  // pointer taken before a growing resize must not be used after it.
  window.resize(60, 20);
  EXPECT_EQ(window.imageBytes(), imagesize(0, 0, 61, 37));
  EXPECT_EQ(window.saveImage(), save);
  EXPECT_EQ(window.spareImage(), spare);
  window.resize(120, 60);
  EXPECT_EQ(window.imageBytes(), imagesize(0, 0, 121, 77));
  EXPECT_NE(window.saveImage(), save);
  EXPECT_NE(window.spareImage(), spare);
  FramedWindow unsaved(0x11, CLOSE_BOX, kScheme);
  unsaved.resize(100, 50);
  EXPECT_EQ(unsaved.saveImage(), nullptr);
}

class ShownPanelTest : public GraphicsToolkitTest {
 protected:
  Panel* openPanel(int16_t w, int16_t h, int16_t flags = SAVE_UNDER | CLOSE_BOX) {
    auto* panel = new Panel(0x33, flags, kScheme);
    panel->resize(w, h);
    panel->insert(desktop, 40, 30);
    panel->window->putChars(4, 4, "Shown");
    return panel;
  }
};

TEST_F(ShownPanelTest, HidingAndShowingTwiceGivesTheSameTwoScreens) {
  paintPattern();
  const Pixels background = screenPixels();
  Panel* panel = openPanel(200, 100);
  const Pixels shown = screenPixels();
  // If opening the panel drew nothing, the comparisons in the loop would pass without testing
  // anything.
  ASSERT_NE(shown, background);
  for (int round = 0; round < 2; ++round) {
    panel->hide();
    EXPECT_EQ(screenPixels(), background) << firstDifference(screenPixels(), background);
    panel->show();
    EXPECT_EQ(screenPixels(), shown) << firstDifference(screenPixels(), shown);
  }
}

TEST_F(ShownPanelTest, AMoveCarriesTheWindowAndRestoresWhatWasUnderIt) {
  paintPattern();
  const Pixels background = screenPixels();
  Panel* panel = openPanel(100, 60);
  const Pixels atFirst = screenPixels();
  panel->moveTo(300, 200);
  EXPECT_EQ(frameOf(panel), "300,200 106x82");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool atNew = x >= 300 && x < 406 && y >= 200 && y < 282;
      // The window went from 40,30 to 300,200, so each of its pixels comes from 260 columns to the
      // left and 170 rows up.
      const uint8_t expected = atNew ? atFirst[(y - 170) * 640 + (x - 260)] : background[y * 640 + x];
      ASSERT_EQ(pixelAt(x, y), expected) << x << "," << y;
    }
}

// An image of a frame this large is over the graphics library's 64 KB limit; the
// window keeps it in several images and still restores every pixel.
TEST_F(ShownPanelTest, AWindowTooLargeForOneImageStillRestoresTheScreen) {
  paintPattern();
  const Pixels background = screenPixels();
  Panel* panel = openPanel(500, 400);
  // The frame is 506 by 422 pixels: 500 + 6, and 400 + 6 + 16 for the title bar. imagesize answers
  // 0xFFFF when a size does not fit its result, so this confirms that the panel really is too
  // large for one image.
  ASSERT_EQ(imagesize(0, 0, 505, 421), 0xFFFF);
  EXPECT_GT(static_cast<FramedWindow*>(panel->window)->imageBytes(), 0xFFFFu);
  const Pixels shown = screenPixels();
  panel->hide();
  EXPECT_EQ(screenPixels(), background) << firstDifference(screenPixels(), background);
  panel->show();
  EXPECT_EQ(screenPixels(), shown) << firstDifference(screenPixels(), shown);
}

}  // namespace
}  // namespace test
