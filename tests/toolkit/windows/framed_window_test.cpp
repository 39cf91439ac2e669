/*
 * Checks the geometry, drawing, hit tests and hiding of FramedWindow by comparing cells of a
 * headless screen with expected boxes, text and attributes. Tests of a whole window place it, run
 * it through draw and then read the screen back. The fixture keeps its patterned picture in
 * background, and a hide or restore passes when the screen equals that picture again. Loops that
 * call draw for several cases run SetUp first in each pass.
 */
#include "toolkit/windows/framed_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/windows/window_fixture.h"
#include "toolkit/windows/look_and_feel.h"

namespace {

const uint8_t* kPalette = colorSchemes[2];  // frame 0x4C, text 0x40

struct Box {
  int left, top, width, height;
};

bool operator==(const Box& a, const Box& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Google Test uses this operator when an assertion fails, so a box prints as (5, 2) 10 x 3 instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.top << ") " << b.width << " x " << b.height;
}

Box boxOf(const Rect* r) { return {r->left(), r->top(), r->width(), r->height()}; }

// The first draw of a window as its interactor makes it.
void draw(Window& window, const Canvas& bounds) {
  // Saving comes first because it must catch the cells while they still show the background; done
  // after the frame or shadow, a later hide would bring back parts of the window.
  window.saveUnder(bounds);
  window.drawFrame(0, 0);
  window.shadows(bounds, 0, 1);
  window.clear(0x20, 0);
}

// The size is that of the client and the position that of the frame's top left corner, so style
// 0x11 with 10 x 3 at (5, 2) gives a frame of 12 x 5 there and a client starting at (6, 3).
std::unique_ptr<FramedWindow> placed(int16_t style, int16_t flags, int16_t w, int16_t h, int16_t x, int16_t y) {
  auto window = std::make_unique<FramedWindow>(style, flags, kPalette);
  window->resize(w, h);
  window->moveTo(x, y);
  return window;
}

using FramedWindowTest = WindowFixture;

TEST_F(FramedWindowTest, GeometryOfFrameClientAndArea) {
  struct Case {
    int16_t style, flags, w, h, x, y;
    Box frame, client, area;
  };
  // Style 0x11 adds one cell on each side of the client and 0x22 adds two. A shadow flag enlarges
  // the area by two columns and one row: with 0x10 the frame at (20, 10) gets an area from (18,
  // 9), while 0x04 grows right and down and leaves the corner in place.
  const Case cases[] = {
      {0x00, SAVE_UNDER, 10, 3, 5, 2, {5, 2, 10, 3}, {5, 2, 10, 3}, {5, 2, 10, 3}},
      {0x11, SAVE_UNDER, 10, 3, 5, 2, {5, 2, 12, 5}, {6, 3, 10, 3}, {5, 2, 12, 5}},
      {0x22, SAVE_UNDER, 10, 3, 5, 2, {5, 2, 14, 7}, {7, 4, 10, 3}, {5, 2, 14, 7}},
      {0x11, SAVE_UNDER | 0x04, 18, 6, 10, 5, {10, 5, 20, 8}, {11, 6, 18, 6}, {10, 5, 22, 9}},
      {0x22, SAVE_UNDER | 0x10, 10, 3, 20, 10, {20, 10, 14, 7}, {22, 12, 10, 3}, {18, 9, 16, 8}},
      {0x11, 0x08, 4, 1, 0, 1, {0, 1, 6, 3}, {1, 2, 4, 1}, {0, 0, 8, 4}},
      {0x11, 0x20, 4, 1, 2, 0, {2, 0, 6, 3}, {3, 1, 4, 1}, {0, 0, 8, 4}},
  };
  for (const Case& c : cases) {
    auto window = placed(c.style, c.flags, c.w, c.h, c.x, c.y);
    SCOPED_TRACE(::testing::Message() << "style " << std::hex << c.style << " flags " << c.flags);
    EXPECT_EQ(boxOf(window->frame()), c.frame);
    EXPECT_EQ(boxOf(window->client()), c.client);
    EXPECT_EQ(boxOf(window->area()), c.area);
  }
}

// A window drawn at (10, 5) with a 20 x 8 frame: the cells of each shadow side take
// attribute 0x08 and keep their characters; every other cell outside the frame stays.
TEST_F(FramedWindowTest, ShadowOnEachSideDarkensExactlyItsCells) {
  struct Case {
    int16_t side;
    Box row, column;
  };
  // The frame covers columns 10 to 29 and rows 5 to 12. For side 0x04 the bottom strip is columns
  // 11 to 31 on row 13, and the side strip is columns 30 and 31 on rows 6 to 12, so the two meet
  // without sharing a cell.
  const Case cases[] = {
      {0x04, {11, 13, 21, 1}, {30, 6, 2, 7}},
      {0x08, {11, 4, 21, 1}, {30, 5, 2, 7}},
      {0x10, {8, 4, 21, 1}, {8, 5, 2, 7}},
      {0x20, {8, 13, 21, 1}, {8, 6, 2, 7}},
  };
  for (const Case& c : cases) {
    // The fixture sets up the screen once per test; a new pattern for each case keeps a failed
    // restore from spoiling the cases after it.
    SetUp();
    SCOPED_TRACE(::testing::Message() << "side " << std::hex << c.side);
    auto window = placed(0x11, static_cast<int16_t>(SAVE_UNDER | c.side), 18, 6, 10, 5);
    draw(*window, *window->area());
    const Screen shown = screen();
    const Rect row(c.row.left, c.row.top, c.row.width, c.row.height);
    const Rect column(c.column.left, c.column.top, c.column.width, c.column.height);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) {
        if (inside(*window->frame(), x, y)) continue;
        const bool shadowed = inside(row, x, y) || inside(column, x, y);
        EXPECT_EQ(charAt(shown, x, y), charAt(background, x, y)) << x << "," << y;
        EXPECT_EQ(attrAt(shown, x, y), shadowed ? 0x08 : attrAt(background, x, y)) << x << "," << y;
      }
    window->swapUnder(*window->area(), 1);
    EXPECT_EQ(screen(), background) << differences(screen(), background);
  }
}

// Bounds narrower than the shadow: only the part inside is darkened, and exactly
// those cells come back when the window hides.
TEST_F(FramedWindowTest, ShadowIsClippedToItsBoundsAndRestoredExactly) {
  struct Case {
    Box bounds;
    Box darkRow, darkColumn;
  };
  // Bounds 31 wide end at column 30, so one of the shadow columns 30 and 31 is left, and the
  // bottom strip from column 11 shrinks to 20 cells. Bounds 13 high end at row 12, above the strip
  // on row 13. A box of zeros stands for a strip with no dark cell.
  const Case cases[] = {
      {{0, 0, 31, 25}, {11, 13, 20, 1}, {30, 6, 1, 7}},   // right edge through the side shadow
      {{0, 0, 80, 13}, {0, 0, 0, 0}, {30, 6, 2, 7}},      // bottom edge above the bottom shadow
      {{0, 0, 30, 13}, {0, 0, 0, 0}, {0, 0, 0, 0}},       // both outside
      {{12, 0, 68, 25}, {12, 13, 20, 1}, {30, 6, 2, 7}},  // left edge cuts the bottom shadow
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "bounds " << c.bounds);
    TextCanvas bounds(&screenImage());
    bounds.resize(static_cast<int16_t>(c.bounds.width), static_cast<int16_t>(c.bounds.height));
    bounds.moveTo(static_cast<int16_t>(c.bounds.left), static_cast<int16_t>(c.bounds.top));
    auto window = placed(0x11, SAVE_UNDER | 0x04, 18, 6, 10, 5);
    draw(*window, bounds);
    const Screen shown = screen();
    const Rect row(c.darkRow.left, c.darkRow.top, c.darkRow.width, c.darkRow.height);
    const Rect column(c.darkColumn.left, c.darkColumn.top, c.darkColumn.width, c.darkColumn.height);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) {
        if (inside(*window->frame(), x, y)) continue;
        const bool shadowed = inside(row, x, y) || inside(column, x, y);
        EXPECT_EQ(attrAt(shown, x, y), shadowed ? 0x08 : attrAt(background, x, y)) << x << "," << y;
      }
    window->swapUnder(bounds, 1);
    EXPECT_EQ(screen(), background) << differences(screen(), background);
  }
}

// The buffer holds the background and the window in turn: argument 1 puts the background on screen
// and 0 brings the window back. The second round shows that neither was damaged by the first.
TEST_F(FramedWindowTest, HidingAndShowingTwiceLeavesScreenAndWindowUnchanged) {
  auto window = placed(0x22, SAVE_UNDER | CLOSE_BOX | 0x04, 20, 6, 7, 4);
  draw(*window, *window->area());
  // Text written after the first draw has to survive too, so hiding must take the cells as they
  // stand on screen.
  window->putString(1, 1, "Hello", 0);
  const Screen shown = screen();
  for (int round = 0; round < 2; ++round) {
    window->swapUnder(*window->area(), 1);
    EXPECT_EQ(screen(), background) << "round " << round << ": " << differences(screen(), background);
    window->swapUnder(*window->area(), 0);
    EXPECT_EQ(screen(), shown) << "round " << round << ": " << differences(screen(), shown);
  }
}

// After the first swap the buffer holds the window's cells, so the move needs no redraw; the
// second swap puts them at (40, 10) and takes up the background found there. The final restore
// must give back the cells of the new place, not those of the old one.
TEST_F(FramedWindowTest, HideMoveShowCarriesTheWindowToItsNewPlace) {
  auto window = placed(0x11, SAVE_UNDER, 8, 2, 2, 2);
  draw(*window, *window->area());
  window->putString(0, 0, "moved", 0);
  window->swapUnder(*window->area(), 1);
  window->moveTo(40, 10);
  window->swapUnder(*window->area(), 0);
  EXPECT_EQ(test::rowText(11, 41, 5), "moved");
  EXPECT_EQ(test::rowText(10, 40, 10), "┌────────┐");
  const Screen now = screen();
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) {
      if (inside(*window->frame(), x, y)) continue;
      EXPECT_EQ(charAt(now, x, y), charAt(background, x, y)) << x << "," << y;
      EXPECT_EQ(attrAt(now, x, y), attrAt(background, x, y)) << x << "," << y;
    }
  window->restoreUnder(*window->area());
  EXPECT_EQ(screen(), background) << differences(screen(), background);
}

TEST_F(FramedWindowTest, RestoreUnderPutsBackWindowAndShadow) {
  auto window = placed(0x11, SAVE_UNDER | 0x20, 10, 3, 30, 8);
  draw(*window, *window->area());
  // Without this check the test would also pass if draw had changed nothing.
  EXPECT_NE(screen(), background);
  window->restoreUnder(*window->area());
  EXPECT_EQ(screen(), background) << differences(screen(), background);
}

TEST_F(FramedWindowTest, FrameAndCloseBoxUseTheFramePalette) {
  auto window = placed(0x11, SAVE_UNDER | CLOSE_BOX, 8, 2, 10, 5);
  draw(*window, *window->area());
  // The close box takes frame columns 1 to 3, with its symbol at column 2, here screen column 12.
  EXPECT_EQ(test::rowText(5, 10, 10), "┌┤◘├─────┐");
  EXPECT_EQ(test::rowText(6, 10, 10), "│        │");
  EXPECT_EQ(test::rowText(8, 10, 10), "└────────┘");
  EXPECT_EQ(test::attrRun(10, 5, 4), "4C 4C 4C 4C");
  EXPECT_EQ(test::attrRun(10, 6, 3), "4C 40 40");

  window->drawFrame(0x21, 0x1F);  // another style and attribute; the close box keeps palette[0]
  EXPECT_EQ(test::rowText(5, 10, 10), "╔┤◘├═════╗");
  EXPECT_EQ(test::attrRun(10, 5, 5), "1F 4C 4C 4C 1F");
  EXPECT_EQ(test::rowText(6, 10, 2), "║ ");
}

// Style 0x00 leaves the frame as large as the client, so there is no line to carry the box; the
// CLOSE_BOX flag alone neither draws it nor makes its usual cell respond.
TEST_F(FramedWindowTest, WindowWithoutFrameLinesDrawsNoFrameOrCloseBox) {
  auto window = placed(0x00, SAVE_UNDER | CLOSE_BOX, 6, 2, 10, 5);
  window->saveUnder(*window->area());
  window->drawFrame(0, 0);
  EXPECT_EQ(screen(), background);
  EXPECT_FALSE(window->closeBoxContains(12, 5));
}

TEST_F(FramedWindowTest, HitTestsOfFrameClientBorderAndCloseBox) {
  struct Case {
    int16_t x, y;
    bool frame, client, border, closeBox;
  };
  // The client is (11, 6) to (18, 7). A border cell is one in the frame but outside the client,
  // and the close box answers for its symbol at column 12, not for the brackets at 11 and 13.
  const Case cases[] = {
      {12, 5, true, false, true, true},  {11, 5, true, false, true, false},   {13, 5, true, false, true, false},
      {12, 6, true, true, false, false}, {10, 5, true, false, true, false},   {19, 8, true, false, true, false},
      {18, 7, true, true, false, false}, {20, 8, false, false, false, false}, {9, 5, false, false, false, false},
  };
  auto window = placed(0x11, SAVE_UNDER | CLOSE_BOX, 8, 2, 10, 5);  // frame (10, 5) to (19, 8)
  for (const Case& c : cases) {
    EXPECT_EQ(window->contains(c.x, c.y), c.frame) << c.x << "," << c.y;
    EXPECT_EQ(window->clientContains(c.x, c.y), c.client) << c.x << "," << c.y;
    EXPECT_EQ(window->borderContains(c.x, c.y), c.border) << c.x << "," << c.y;
    EXPECT_EQ(window->closeBoxContains(c.x, c.y), c.closeBox) << c.x << "," << c.y;
  }
  auto noBox = placed(0x11, SAVE_UNDER, 8, 2, 10, 5);
  EXPECT_FALSE(noBox->closeBoxContains(12, 5));
  auto doubleFrame = placed(0x22, CLOSE_BOX, 8, 2, 10, 5);
  EXPECT_TRUE(doubleFrame->closeBoxContains(12, 5));
}

TEST_F(FramedWindowTest, FlagQueries) {
  struct Case {
    int16_t flags;
    bool saves, closeBox, resizable, shadow;
  };
  const Case cases[] = {
      {0, false, false, false, false},
      {SAVE_UNDER, true, false, false, false},
      {RESIZABLE, false, false, false, false},  // resizing needs the save buffer
      {SAVE_UNDER | RESIZABLE, true, false, true, false},
      {CLOSE_BOX | 0x20, false, true, false, true},
      {static_cast<int16_t>(windowFlags), true, true, false, true},
  };
  for (const Case& c : cases) {
    FramedWindow window(0x11, c.flags, kPalette);
    EXPECT_EQ(window.savesUnder(), c.saves) << std::hex << c.flags;
    EXPECT_EQ(window.hasCloseBox(), c.closeBox) << std::hex << c.flags;
    EXPECT_EQ(window.isResizable(), c.resizable) << std::hex << c.flags;
    EXPECT_EQ(window.hasShadow(), c.shadow) << std::hex << c.flags;
  }
}

TEST_F(FramedWindowTest, OverlapsComparesWholeAreasShadowIncluded) {
  auto a = placed(0x11, SAVE_UNDER | 0x04, 8, 2, 10, 5);  // area (10, 5) to (21, 9)
  // Its first cell is the last cell of a's area, (21, 9), a corner that belongs to the shadow and
  // not to the frame; beside starts one column past the area.
  auto touchingShadow = placed(0x11, SAVE_UNDER, 4, 2, 21, 9);
  auto beside = placed(0x11, SAVE_UNDER, 4, 2, 22, 5);
  EXPECT_TRUE(a->overlaps(*touchingShadow));
  EXPECT_TRUE(touchingShadow->overlaps(*a));
  EXPECT_FALSE(a->overlaps(*beside));
  EXPECT_FALSE(a->overlaps(*a));
}

// The attribute is judged as a signed byte: 0x9F is -97, so it counts as not given, like 0, and
// the fill falls back to palette[1]. 0x7F, which is 127, is the largest value used as given.
TEST_F(FramedWindowTest, ClearTakesOnlyPositiveSignedAttributes) {
  struct Case {
    uint8_t attr, filled;
  };
  const Case cases[] = {{0x00, 0x40}, {0x9F, 0x40}, {0x80, 0x40}, {0xFF, 0x40},
                        {0x1E, 0x1E}, {0x7F, 0x7F}, {0x01, 0x01}};
  for (const Case& c : cases) {
    // Each case needs its own window because clear stores a positive attribute in palette[1],
    // where it would become the default of the next case.
    auto window = placed(0x11, SAVE_UNDER, 4, 2, 10, 5);
    window->clear('.', c.attr);
    EXPECT_EQ(test::attrRun(11, 6, 4), test::attrRun(11, 7, 4));
    EXPECT_EQ(test::attrAt(11, 6), c.filled) << "clear attr " << std::hex << int(c.attr);
    EXPECT_EQ(window->palette()[1], c.filled) << "clear attr " << std::hex << int(c.attr);
    EXPECT_EQ(test::rowText(6, 11, 4), "....");
  }
}

TEST_F(FramedWindowTest, ClientDrawingDefaultsToThePalette) {
  auto window = placed(0x11, SAVE_UNDER, 10, 4, 10, 5);  // client (11, 6)
  window->putString(0, 0, "text", 0);
  EXPECT_EQ(test::attrAt(11, 6), 0x40);
  // Unlike clear, putString uses a given attribute for this call and leaves palette[1] alone.
  window->putString(0, 1, "text", 0x4E);
  EXPECT_EQ(test::attrAt(11, 7), 0x4E);
  EXPECT_EQ(window->palette()[1], 0x40);
  window->fill(5, 0, 2, 2, '#', 0);
  EXPECT_EQ(test::rowText(7, 16, 2), "##");
  EXPECT_EQ(test::attrAt(16, 7), 0x40);
  // Column -1 of the client is screen column 10, so the x is cut off and the background letter
  // stays: 34 % 26 is 8, which makes it an i.
  window->putChars(-1, 2, "xyz");
  EXPECT_EQ(test::rowText(8, 10, 3), std::string(1, static_cast<char>('a' + (10 + 24) % 26)) + "yz");
  window->fillPlane(0, 3, 3, 1, 0x08, 1);
  EXPECT_EQ(test::attrRun(11, 9, 3), "08 08 08");
  window->drawBox(4, 0, 4, 3, 0, 0);  // the window's own style in palette[0]
  EXPECT_EQ(test::rowText(6, 15, 4), "┌──┐");
  EXPECT_EQ(test::attrAt(15, 6), 0x4C);
  window->drawBox(0, 0, 3, 3, 0x21, 0x1F);
  EXPECT_EQ(test::rowText(6, 11, 3), "╔═╗");
  EXPECT_EQ(test::attrAt(11, 6), 0x1F);
  EXPECT_EQ(test::attrAt(10, 5), attrAt(background, 10, 5));  // clipped to the client
}

TEST_F(FramedWindowTest, ScrollMovesTheClientOnly) {
  auto window = placed(0x11, SAVE_UNDER, 6, 3, 10, 5);
  draw(*window, *window->area());
  window->putString(0, 0, "Title", 0);
  window->putString(0, 1, "Line 1", 0);
  window->scroll(0, 1);
  EXPECT_EQ(test::rowText(5, 10, 8), "┌──────┐");
  EXPECT_EQ(test::rowText(6, 10, 8), "│Line 1│");
  EXPECT_EQ(test::rowText(7, 10, 8), "│      │");
  EXPECT_EQ(test::rowText(8, 10, 8), "│      │");  // the last row keeps what it held
  EXPECT_EQ(test::rowText(9, 10, 8), "└──────┘");
}

// A client sized by the window's own measure of its text holds that text exactly.
TEST_F(FramedWindowTest, AClientSizedByTheMeasureOfItsTextHoldsItExactly) {
  const char* title = "Window 1";
  auto window = placed(0x11, SAVE_UNDER, 1, 1, 10, 5);
  window->resize(window->textWidth(title), window->textHeight(2));
  draw(*window, *window->area());
  window->putString(0, 0, title, 0);
  // Fifteen characters go into eight columns; the rest is cut at the client edge and does not
  // reach the frame line.
  window->putString(0, 1, "Line 1 and more", 0);
  EXPECT_EQ(test::rowText(5, 10, 10), "┌────────┐");
  EXPECT_EQ(test::rowText(6, 10, 10), "│Window 1│");
  EXPECT_EQ(test::rowText(7, 10, 10), "│Line 1 a│");
  EXPECT_EQ(test::rowText(8, 10, 10), "└────────┘");
}

// What the default look gives a window (windowFlags, appPalette) and a control
// (controlFlags): the monochrome scheme's frame and text, a shadow below and to the
// right, a close box on the window only, and the screen put back when they hide.
TEST_F(FramedWindowTest, TheDefaultLookOfWindowsAndControls) {
  const struct {
    const char* name;
    int16_t flags;
    const char* top;
  } cases[] = {{"windowFlags", windowFlags, "┌┤◘├─────┐"}, {"controlFlags", controlFlags, "┌────────┐"}};
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    auto window = std::make_unique<FramedWindow>(0x11, c.flags, appPalette);
    window->resize(8, 2);
    window->moveTo(10, 5);  // frame (10, 5) to (19, 8)
    draw(*window, *window->area());
    EXPECT_EQ(test::rowText(5, 10, 10), c.top);
    EXPECT_EQ(test::attrRun(10, 5, 2), "07 07");
    EXPECT_EQ(test::attrRun(10, 6, 2), "07 0F");
    EXPECT_EQ(test::attrRun(20, 6, 2), "08 08");                              // beside the frame, from its second row
    EXPECT_EQ(test::attrRun(11, 9, 11), "08 08 08 08 08 08 08 08 08 08 08");  // below, from its second column
    EXPECT_EQ(test::attrAt(20, 5), attrAt(background, 20, 5));
    EXPECT_EQ(test::attrAt(10, 9), attrAt(background, 10, 9));
    window->swapUnder(*window->area(), 1);
    EXPECT_EQ(screen(), background) << differences(screen(), background);
  }
}

// Until resized and moved, a new window's canvases cover the whole screen.
TEST(FramedWindowStart, NewWindowCoversTheScreen) {
  // This test runs without the fixture, so it resets the screen itself. Neither the frame style
  // nor the shadow flag has changed the sizes yet, which is why the three canvases are equal.
  pc::headless::reset();
  FramedWindow window(0x11, windowFlags, appPalette);
  for (const Rect* r : {static_cast<const Rect*>(window.area()), static_cast<const Rect*>(window.frame()),
                        static_cast<const Rect*>(window.client())})
    EXPECT_EQ(boxOf(r), (Box{0, 0, 80, 25}));
}

}  // namespace
