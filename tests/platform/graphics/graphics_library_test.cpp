/*
 * Draws with the graphics calls and reads the framebuffer back, comparing single pixels, counts of
 * a colour, ink bounds or whole screens with values worked out from the coordinates. Colour, fill,
 * line style, viewport and text style are state that the calls share, so the tests restart
 * graphics where they need the defaults again. Errors are read through graphresult, which hands
 * over a pending code once and then gives grOk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"
#include "platform/pc_memory.h"
#include "platform/window/window_backend.h"
#include "tests/platform/graphics/graphics_test_support.h"
#include "tests/support/picture/screen_pixels.h"

namespace {

using graphics_test::framebuffer;
using graphics_test::startGraphics;
using test::countColour;
using test::inkBounds;

// Takes screen coordinates, so a viewport left set by the drawing does not shift what is checked.
uint8_t pixel(int x, int y) { return framebuffer().pixel(x, y); }

uint8_t biosMode() {
  uint8_t mode = 0, page = 0;
  pc::biosVideoState(mode, page);
  return mode;
}

TEST(GraphicsLibrary, DetectionPicksVgaHighAndClosingReturnsToText) {
  pc::headless::reset();
  int16_t driver = DETECT, mode = 0;
  initgraph(&driver, &mode, PCSUITE_BGI_DIR);
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHI);
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 479);
  // BIOS mode 0x12 is 640 by 480 graphics in 16 colours; mode 3, expected after closing, is
  // 80-column colour text.
  EXPECT_EQ(biosMode(), 0x12);
  EXPECT_EQ(getcolor(), WHITE);
  closegraph();
  EXPECT_EQ(biosMode(), 3);
  // With graphics closed, drawing must leave both an error code and an untouched framebuffer.
  line(0, 0, 10, 0);
  EXPECT_EQ(graphresult(), grNoInitGraph);
  EXPECT_EQ(pixel(5, 0), 0);
}

TEST(GraphicsLibrary, FailedStartsGiveTheirNegativeCodeOnceWithAMessage) {
  struct Case {
    const char* name;
    bool displayThere;
    int16_t driver;
    int16_t mode;
    int16_t expected;
  };
  const Case cases[] = {
      {"no display", false, DETECT, 0, grNotDetected},
      {"unknown driver", true, 3, 0, grInvalidDriver},
      {"VGA in another mode", true, VGA, 0, grInvalidMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.displayThere) {
      pc::headless::reset();
    } else {
      // Installs a window backend made with false in place of the headless machine, so that
      // detection finds no display.
      pc::Machine::install(std::make_unique<pc::WindowBackend>(false), {});
    }
    int16_t driver = c.driver, mode = c.mode;
    initgraph(&driver, &mode, PCSUITE_BGI_DIR);
    // A failed start also overwrites the caller's driver variable with the error code.
    EXPECT_EQ(driver, c.expected);
    EXPECT_EQ(graphresult(), c.expected);
    // The first read cleared the code.
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(biosMode(), 3);
    EXPECT_STRNE(grapherrormsg(c.expected), grapherrormsg(grOk));
  }
}

// Each case draws on a black screen and checks what changed.
struct Effect {
  const char* name;
  std::function<void()> draw;
  std::function<void()> check;
};

TEST(GraphicsLibrary, DrawingEffects) {
  const Effect effects[] = {
      {"rectangle has inclusive corners and an empty inside",
       [] {
         setcolor(RED);
         rectangle(10, 10, 20, 15);
       },
       [] {
         for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}, {15, 10}, {10, 12}})
           EXPECT_EQ(pixel(x, y), RED) << x << "," << y;
         EXPECT_EQ(pixel(15, 12), 0);
         // Columns 10 to 20 give 11 pixels for the top and the bottom; the sides add rows 11 to
         // 14, as the corners are already counted. That makes 30.
         EXPECT_EQ(countColour(0, 0, 639, 479, RED), 2 * 11 + 2 * 4);
       }},
      {"rectangle given its corners the other way round is the same outline", [] { rectangle(20, 15, 10, 10); },
       [] { EXPECT_EQ(countColour(10, 10, 20, 15, WHITE), 2 * 11 + 2 * 4); }},
      {"bar fills both corners inclusive in the fill colour, not the drawing colour",
       [] {
         setcolor(RED);
         setfillstyle(SOLID_FILL, GREEN);
         bar(5, 5, 7, 6);
       },
       [] {
         // The same count over the whole screen and over the box shows that nothing was filled
         // outside it.
         EXPECT_EQ(countColour(0, 0, 639, 479, GREEN), 6);
         EXPECT_EQ(countColour(5, 5, 7, 6, GREEN), 6);
       }},
      {"drawing is relative to the viewport and cut at its edges",
       [] {
         setviewport(100, 100, 199, 149, 1);
         line(-50, 10, 500, 10);
         setfillstyle(SOLID_FILL, BLUE);
         bar(90, 40, 120, 60);
       },
       [] {
         // The viewport is 100 pixels wide, so of the line from -50 to 500 columns 100 to 199
         // remain, on screen row 100 + 10.
         EXPECT_EQ(countColour(0, 110, 639, 110, WHITE), 100);
         EXPECT_EQ(pixel(100, 110), WHITE);
         EXPECT_EQ(pixel(199, 110), WHITE);
         // The bar starts at (90, 40) in a viewport of 100 by 50, which leaves columns 90 to 99
         // and rows 40 to 49.
         EXPECT_EQ(countColour(0, 0, 639, 479, BLUE), 10 * 10);
       }},
      {"without clipping a viewport only moves the origin",
       [] {
         setviewport(100, 100, 199, 149, 0);
         line(0, 0, 150, 0);
       },
       [] {
         // The line ends at 100 + 150 = 250, past the viewport's right edge at 199, and has 151
         // pixels with both ends.
         EXPECT_EQ(pixel(250, 100), WHITE);
         EXPECT_EQ(countColour(0, 100, 639, 100, WHITE), 151);
       }},
      {"an invalid viewport is refused and the old one kept",
       [] {
         setviewport(10, 10, 5, 20, 1);
         EXPECT_EQ(graphresult(), grError);
         // Reaches the screen's corner only if the full-screen viewport is still in force; an
         // origin of (10, 10) would move it.
         putpixel(0, 0, YELLOW);
       },
       [] { EXPECT_EQ(pixel(0, 0), YELLOW); }},
      {"lineto draws from the current position and moves it",
       [] {
         moveto(3, 4);
         lineto(3, 9);
         lineto(8, 9);
       },
       [] {
         EXPECT_EQ(getx(), 8);
         EXPECT_EQ(gety(), 9);
         // The corner (3, 9) belongs to both lines and is counted in each check.
         EXPECT_EQ(countColour(3, 4, 3, 9, WHITE), 6);
         EXPECT_EQ(countColour(3, 9, 8, 9, WHITE), 6);
       }},
      {"a dashed line repeats dashes and gaps every 16 pixels",
       [] {
         setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
         line(0, 0, 63, 0);
       },
       [] {
         std::string row;
         for (int x = 0; x < 64; ++x) row += pixel(x, 0) ? '#' : '.';
         // The first 16 pixels equal the next 16, and the first 32 equal the last 32, so the four
         // groups are the same.
         EXPECT_EQ(row.substr(0, 16), row.substr(16, 16));
         EXPECT_EQ(row.substr(0, 32), row.substr(32, 32));
         EXPECT_NE(row.find("##"), std::string::npos) << row;
         EXPECT_NE(row.find(".."), std::string::npos) << row;
       }},
      {"a thick line is three pixels wide",
       [] {
         setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
         line(10, 10, 30, 10);
       },
       [] { EXPECT_EQ(countColour(0, 0, 639, 479, WHITE), 21 * 3); }},
      {"flood fill stops only at the border colour: other colours inside are filled over",
       [] {
         setcolor(RED);
         rectangle(10, 10, 30, 30);
         setcolor(GREEN);
         line(11, 20, 29, 20);
         setfillstyle(SOLID_FILL, BLUE);
         floodfill(15, 15, RED);
       },
       [] {
         // The inside runs from 11 to 29 both ways, 19 by 19, and includes the green line, which
         // did not stop the fill.
         EXPECT_EQ(countColour(11, 11, 29, 29, BLUE), 19 * 19);
         EXPECT_EQ(countColour(11, 20, 29, 20, GREEN), 0);
         EXPECT_EQ(countColour(0, 0, 639, 479, RED), 4 * 20);
         EXPECT_EQ(pixel(5, 5), 0);
       }},
      {"flood fill in the border colour itself fills once and ends",
       [] {
         setcolor(YELLOW);
         rectangle(0, 0, 9, 9);
         setfillstyle(SOLID_FILL, YELLOW);
         // Filled pixels turn into border pixels as the fill proceeds. The 100 expected are 36 of
         // outline and 64 inside.
         floodfill(5, 5, YELLOW);
       },
       [] {
         EXPECT_EQ(countColour(0, 0, 9, 9, YELLOW), 100);
         EXPECT_EQ(pixel(10, 10), 0);
       }},
      {"flood fill seeded on the border does nothing; it never leaves the viewport",
       [] {
         setcolor(RED);
         rectangle(0, 0, 9, 9);
         setfillstyle(SOLID_FILL, BLUE);
         floodfill(0, 5, RED);
         setviewport(300, 300, 309, 309, 1);
         // No red lies in this viewport, so its edges alone hold the fill to 10 by 10 pixels.
         floodfill(5, 5, RED);
       },
       [] {
         EXPECT_EQ(countColour(0, 0, 9, 9, BLUE), 0);
         EXPECT_EQ(countColour(0, 0, 639, 479, BLUE), 100);
       }},
  };
  for (const Effect& effect : effects) {
    SCOPED_TRACE(effect.name);
    // Restarting clears the screen and brings back the default settings; cases that set no colour
    // rely on drawing in WHITE.
    startGraphics();
    effect.draw();
    effect.check();
  }
}

// A screen with something of every colour, so that exclusive-or changes show.
void paintBackground() {
  for (int c = 0; c < 16; ++c) {
    // Sixteen bars of 40 columns fill the 640: colour c covers columns c * 40 to c * 40 + 39.
    setfillstyle(SOLID_FILL, c);
    bar(c * 40, 0, c * 40 + 39, 479);
  }
}

TEST(GraphicsLibrary, ExclusiveOrDrawingTwiceRestoresEveryPixel) {
  for (int16_t style : {SOLID_LINE, DASHED_LINE}) {
    SCOPED_TRACE(style);
    startGraphics();
    paintBackground();
    const std::vector<uint8_t> before = test::screenPixels();
    setlinestyle(style, 0, NORM_WIDTH);
    setwritemode(XOR_PUT);
    setcolor(WHITE);
    const auto drawing = [] {
      rectangle(30, 40, 300, 200);
      // Left equals right here, so both sides fall on the same column.
      rectangle(100, 100, 100, 300);
      // Sets the start explicitly, since the first pass ends at (20, 400) and the second must
      // trace the same lines.
      moveto(5, 5);
      lineto(600, 470);
      lineto(20, 400);
    };
    drawing();
    EXPECT_NE(test::screenPixels(), before);
    // Column 30 is in the bar of colour 0. The corner belongs to two sides, and inverting it for
    // both would cancel out and leave 0.
    EXPECT_EQ(pixel(30, 40), 0 ^ WHITE);
    drawing();
    EXPECT_EQ(test::screenPixels(), before);
  }
}

TEST(GraphicsLibrary, ImagesPutBackWhatWasSavedAndStayWithinTheirSize) {
  startGraphics();
  paintBackground();
  setcolor(YELLOW);
  outtextxy(50, 50, "image");
  const std::vector<uint8_t> before = test::screenPixels();
  const uint16_t size = imagesize(33, 45, 134, 112);
  // The 16 extra bytes are a guard: they must still hold 0xA5 after getimage, or it wrote more
  // than imagesize promised.
  std::vector<uint8_t> image(size + 16, 0xA5);
  getimage(33, 45, 134, 112, image.data());
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + size, image.end()), std::vector<uint8_t>(16, 0xA5));
  setfillstyle(SOLID_FILL, BLACK);
  bar(0, 0, 639, 479);
  putimage(33, 45, image.data(), COPY_PUT);
  for (int y = 45; y <= 112; ++y)
    for (int x = 33; x <= 134; ++x) ASSERT_EQ(pixel(x, y), before[y * 640 + x]) << x << "," << y;
  // Rows 0 to 44 lie above the image and must stay black.
  EXPECT_EQ(countColour(0, 0, 639, 44, BLACK), 640 * 45);
  // Each pixel is combined with its own value, which gives 0. Columns 33 to 134 and rows 45 to 112
  // make 102 * 68 pixels.
  putimage(33, 45, image.data(), XOR_PUT);
  EXPECT_EQ(countColour(33, 45, 134, 112, BLACK), 102 * 68);
}

TEST(GraphicsLibrary, ImagesOf64KilobytesOrMoreAreRefused) {
  startGraphics();
  // At four bits a pixel a row of 640 takes 320 bytes: 204 rows take 65,280 and leave room for the
  // header, while 205 rows take 65,600.
  EXPECT_LT(imagesize(0, 0, 639, 203), 0xFFFF);
  EXPECT_EQ(imagesize(0, 0, 639, 204), 0xFFFF);
  EXPECT_EQ(imagesize(0, 0, 639, 479), 0xFFFF);
  std::vector<uint8_t> image(0xFFFF, 0xA5);
  getimage(0, 0, 639, 479, image.data());
  EXPECT_EQ(graphresult(), grError);
  // Apart from the four header bytes the buffer must be untouched.
  EXPECT_EQ(std::count(image.begin() + 4, image.end(), 0xA5), 0xFFFF - 4);
  paintBackground();
  const std::vector<uint8_t> before = test::screenPixels();
  // Putting back the buffer of a refused image must draw nothing.
  putimage(0, 0, image.data(), COPY_PUT);
  EXPECT_EQ(test::screenPixels(), before);
}

// A row from -32768 to 32767 is 65,536 pixels: 32 KB of data, but wider than the
// header's width word can say, so it is refused like any image of 64 KB or more.
TEST(GraphicsLibrary, ImagesWiderThanTheHeaderCanHoldAreRefused) {
  startGraphics();
  EXPECT_EQ(imagesize(-32768, 0, 32767, 0), 0xFFFF);
  EXPECT_EQ(imagesize(32767, 5, -32768, 5), 0xFFFF);
  // One column fewer makes 65,535 pixels, the largest width a 16-bit word can hold.
  EXPECT_LT(imagesize(-32767, 0, 32767, 0), 0xFFFF);
  std::vector<uint8_t> image(0xFFFF, 0xA5);
  getimage(-32768, 0, 32767, 0, image.data());
  EXPECT_EQ(graphresult(), grError);
  // A refused getimage leaves a header of zeros in place of the 0xA5 bytes.
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 4), std::vector<uint8_t>(4, 0));
}

TEST(GraphicsLibrary, DefaultFontMeasuresEightPixelsACharacterTimesItsSize) {
  startGraphics();
  EXPECT_EQ(textwidth("abc"), 24);
  EXPECT_EQ(textheight("abc"), 8);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  EXPECT_EQ(textwidth("abc"), 48);
  EXPECT_EQ(textheight("abc"), 16);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  setcolor(LIGHTGREEN);
  outtextxy(100, 100, "HI");
  const pc::PixelRect ink = inkBounds();
  EXPECT_GE(ink.left, 100);
  EXPECT_GE(ink.top, 100);
  // Two cells of 8 by 8 from (100, 100) end at column 115 and row 107.
  EXPECT_LE(ink.right, 115);
  EXPECT_LE(ink.bottom, 107);
  EXPECT_EQ(countColour(0, 0, 639, 479, LIGHTGREEN), countColour(100, 100, 115, 107, LIGHTGREEN));
}

TEST(GraphicsLibrary, StrokedTextLiesInItsBoxAndJustifiesAroundThePoint) {
  startGraphics();
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
  ASSERT_EQ(graphresult(), grOk);
  const int w = textwidth("HH");
  const int h = textheight("HH");
  // Two characters of the default font would measure 16 by 8, so larger values show that the
  // stroked font is in use.
  EXPECT_GT(w, 16);
  EXPECT_GT(h, 8);
  EXPECT_GT(textwidth("HHHH"), w);
  outtextxy(200, 100, "HH");
  const pc::PixelRect left = inkBounds();
  EXPECT_NEAR(left.top, 100, 1);
  EXPECT_NEAR(left.bottom, 100 + h, 1);
  EXPECT_GE(left.left, 200);
  EXPECT_LE(left.right, 200 + w);

  struct Case {
    int16_t horizontal, vertical;
    int expectLeft, expectTop;
  };
  for (const Case& c :
       {Case{CENTER_TEXT, CENTER_TEXT, 300 - w / 2, 200 - h / 2}, Case{RIGHT_TEXT, BOTTOM_TEXT, 300 - w, 200 - h}}) {
    startGraphics();
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    settextjustify(c.horizontal, c.vertical);
    outtextxy(300, 200, "HH");
    const pc::PixelRect ink = inkBounds();
    // The ink begins a little off the text's origin, so the offset seen in the first drawing at
    // 200 is expected here too. One pixel is allowed for rounding.
    EXPECT_NEAR(ink.left - c.expectLeft, left.left - 200, 1) << c.horizontal;
    EXPECT_NEAR(ink.top, c.expectTop, 1) << c.vertical;
  }
}

TEST(GraphicsLibrary, TextIsCutAtTheViewportEdge) {
  for (int16_t font : {DEFAULT_FONT, SANS_SERIF_FONT}) {
    SCOPED_TRACE(font);
    startGraphics();
    settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 1 : 4);
    outtextxy(96, 100, "WWWWWW");
    const std::vector<uint8_t> whole = test::screenPixels();
    startGraphics();
    settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 1 : 4);
    setviewport(100, 100, 119, 199, 1);
    // Column -4 in a viewport that starts at 100 is screen column 96, where the uncut text was
    // drawn, so the two pictures can be compared pixel by pixel.
    outtextxy(-4, 0, "WWWWWW");
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const uint8_t expected = x >= 100 && x <= 119 && y >= 100 ? whole[y * 640 + x] : 0;
        ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
      }
    // Some text must be left inside the viewport, or two empty pictures would pass.
    EXPECT_GT(countColour(100, 100, 119, 199, WHITE), 10);
  }
}

TEST(GraphicsLibrary, UserCharacterSizeOnlyActsAtSizeZero) {
  startGraphics();
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
  const int normal = textwidth("Press");
  // The size in force is 4, so these factors must have no effect yet.
  setusercharsize(2, 1, 3, 1);
  EXPECT_EQ(textwidth("Press"), normal);
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  setusercharsize(1, 1, 1, 1);
  const int oneToOne = textwidth("Press");
  const int height = textheight("Press");
  setusercharsize(2, 1, 3, 1);
  // The factors are fractions, 2/1 across and 3/1 down; scaling may round by a pixel.
  EXPECT_NEAR(textwidth("Press"), 2 * oneToOne, 1);
  EXPECT_NEAR(textheight("Press"), 3 * height, 1);
  EXPECT_EQ(oneToOne, normal);
}

// At 32767 times its size one pixel of the 8 x 8 font is a block larger than the
// screen; placed at (-32767, -32767), the block of cell row 1, column 1 covers it all.
TEST(GraphicsLibrary, AHugeUserSizeDrawsWhatReachesTheScreenAtOnce) {
  startGraphics();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  // Cell column 1 runs from -32767 + 32767 = 0 to 32766, and row 1 likewise, so one font pixel
  // decides the whole screen.
  setusercharsize(32767, 1, 32767, 1);
  setcolor(LIGHTGREEN);
  outtextxy(-32767, -32767, "!");  // that cell of '!' is blank
  EXPECT_EQ(countColour(0, 0, 639, 479, BLACK), 640 * 480);
  outtextxy(-32767, -32767, "0");  // and that of '0' is set
  EXPECT_EQ(countColour(0, 0, 639, 479, LIGHTGREEN), 640 * 480);
}

}  // namespace
