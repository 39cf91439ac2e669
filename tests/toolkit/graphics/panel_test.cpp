/*
 * Drives panels with scripted mouse input and keys and checks the calls they receive, their final
 * frames and the screen pixels. TracedPanel records each moveTo and resizeTo before passing it on,
 * which tells one move at the end of a drag from a move at every mouse step. The tests clear the
 * log after opening their panels, so only changes caused by the script are compared. OutlineWindow
 * is first tested alone, since an outline drag relies on its second drawing undoing the first.
 */
#include "toolkit/core/panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "tests/support/toolkit/graphics_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/graphics/outline_window.h"
#include "toolkit/windows/look_and_feel.h"

namespace test {
namespace {

using Log = std::vector<std::string>;

// A panel that logs the moves and resizes it is asked for.
class TracedPanel : public Panel {
 public:
  // The panel keeps a bare pointer to the log, so the log has to outlive it; open passes the
  // fixture's own.
  TracedPanel(int16_t style, int16_t flags, Log* log) : Panel(style, flags, colorSchemes[7]), log(log) {}
  void moveTo(int16_t x, int16_t y) override {
    // Logged before the base class acts, so the entries stand in call order even if one call leads
    // to another.
    log->push_back("moveTo " + std::to_string(x) + "," + std::to_string(y));
    Panel::moveTo(x, y);
  }
  void resizeTo(int16_t w, int16_t h) override {
    log->push_back("resizeTo " + std::to_string(w) + "x" + std::to_string(h));
    Panel::resizeTo(w, h);
  }
  Log* log;
};

class GraphicsPanelTest : public GraphicsToolkitTest {
 protected:
  // w and h are the client size, x and y the corner of the frame: style 0x33 turns 100 by 50 into
  // a frame of 106 by 56.
  TracedPanel* open(int16_t style, int16_t flags, int16_t x, int16_t y, int16_t w, int16_t h) {
    auto* panel = new TracedPanel(style, flags, &log);
    panel->resize(w, h);
    panel->insert(desktop, x, y);
    return panel;
  }

  Log log;
};

TEST_F(GraphicsPanelTest, AnOutlineIsADashedLineInColourFifteenThatASecondDrawingErases) {
  paintPattern();
  const Pixels before = screenPixels();
  uint8_t palette[5];
  // The scheme is const, so a copy is changed. The low nibble of 0xFF is 15, the value each drawn
  // pixel is combined with below.
  std::memcpy(palette, colorSchemes[4], sizeof palette);
  palette[0] = 0xFF;
  OutlineWindow outline(palette);
  outline.resize(100, 60);
  outline.moveTo(50, 40);
  EXPECT_EQ(outline.frame()->width(), 100) << "exactly the size it is given";
  EXPECT_EQ(outline.client()->left(), 50);
  outline.drawFrame(0, 0);
  int inverted = 0;
  int kept = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t was = before[y * 640 + x];
      // The outline adds nothing to its size, so its edges are columns 50 and 50 + 100 - 1 = 149
      // and rows 40 and 40 + 60 - 1 = 99.
      const bool onEdge = (x == 50 || x == 149) ? (y >= 40 && y <= 99) : (y == 40 || y == 99) && x >= 50 && x <= 149;
      if (!onEdge) {
        ASSERT_EQ(pixelAt(x, y), was) << x << "," << y;
        continue;
      }
      // Exclusive or with 15 turns colour 3 into 12, and doing it again gives 3 back, which is why
      // a second drawing erases the first. The result differs from the old colour for every value,
      // so a drawn pixel cannot be mistaken for a gap.
      if (pixelAt(x, y) == (was ^ 15)) {
        ++inverted;
      } else {
        ASSERT_EQ(pixelAt(x, y), was) << x << "," << y;
        ++kept;
      }
    }
  // The edge has 316 pixels. The two limits demand both dashes and gaps without fixing the exact
  // dash pattern.
  EXPECT_GT(inverted, 100);
  EXPECT_GT(kept, 40) << "dashed, not solid";
  outline.swapUnder(*desktop->window->client(), 1);
  EXPECT_EQ(screenPixels(), before) << firstDifference(screenPixels(), before);
  EXPECT_EQ(getcolor(), WHITE);
  // The solid copying pen is back: a line drawn now is solid and overwrites.
  setcolor(RED);
  line(0, 0, 99, 0);
  EXPECT_EQ(countColour(0, 0, 99, 0, RED), 100);
}

// The outline crosses another window on its way; on release the panel moves once, and
// every pixel the outline crossed is as it was.
TEST_F(GraphicsPanelTest, AnOutlineDragMovesThePanelOnceAndLeavesNoTrace) {
  paintPattern();
  const Pixels background = screenPixels();
  TracedPanel* other = open(0x11, SAVE_UNDER, 200, 100, 80, 60);
  TracedPanel* panel = open(0x33, SAVE_UNDER | OUTLINE_DRAG, 20, 20, 100, 50);
  const Pixels start = screenPixels();
  log.clear();
  // The press at 60,21 is on the frame, 40 right and 1 down from the panel's corner. That distance
  // is kept, so the release at 320,160 puts the corner at 280,159. On the way the outline crosses
  // the other window.
  script("move 60 21\npress left\nmove 200 120\nmove 300 150\nmove 320 160\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(log, Log{"moveTo 280,159"});
  EXPECT_EQ(frameOf(panel), "280,159 106x56");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool atNew = x >= 280 && x < 386 && y >= 159 && y < 215;
      const bool atOld = x >= 20 && x < 126 && y >= 20 && y < 76;
      // The new place is tested first because the panel now lies over a corner of the other
      // window. Its pixels come from 260 columns left and 139 rows up, where the panel stood at
      // the start.
      const uint8_t expected = atNew   ? start[(y - 139) * 640 + (x - 260)]
                               : atOld ? background[y * 640 + x]
                                       : start[y * 640 + x];
      ASSERT_EQ(pixelAt(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(frameOf(other), "200,100 82x62");
}

TEST_F(GraphicsPanelTest, AnOutlineReleasedWhereItStartedMovesNothing) {
  open(0x33, SAVE_UNDER | OUTLINE_DRAG, 20, 20, 100, 50);
  const Pixels start = screenPixels();
  log.clear();
  script("move 60 21\npress left\nmove 200 120\nmove 60 21\nrelease left\n");
  passUntilScriptDone();
  // An empty log means moveTo was not even called with the old position.
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(screenPixels(), start) << firstDifference(screenPixels(), start);
}

// Only the single bottom-right pixel of the frame starts a resize, which follows the
// mouse directly even with OUTLINE_DRAG; the pixel beside it starts a move.
TEST_F(GraphicsPanelTest, TheBottomRightPixelResizesAndItsNeighbourMoves) {
  struct Case {
    int16_t flags;
    int pressX, pressY;
    Log changes;
    const char* frame;
  };
  const int16_t resizable = SAVE_UNDER | RESIZABLE;
  // The frame spans 20,20 to 125,75. Each mouse step of 5,3 from its last pixel enlarges the
  // client, 100x50 to 105x53 to 110x56, and the frame ends 6 larger each way. One pixel to the
  // left, the same steps move the corner instead.
  const Case cases[] = {
      {resizable, 125, 75, {"resizeTo 105x53", "resizeTo 110x56"}, "20,20 116x62"},
      {resizable | OUTLINE_DRAG, 125, 75, {"resizeTo 105x53", "resizeTo 110x56"}, "20,20 116x62"},
      {resizable, 124, 75, {"moveTo 25,23", "moveTo 30,26"}, "30,26 106x56"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " at " + std::to_string(c.pressX));
    TracedPanel* panel = open(0x33, c.flags, 20, 20, 100, 50);
    log.clear();
    const std::string x = std::to_string(c.pressX), y = std::to_string(c.pressY);
    script("move " + x + " " + y + "\npress left\nmove " + std::to_string(c.pressX + 5) + " " +
           std::to_string(c.pressY + 3) + "\nmove " + std::to_string(c.pressX + 10) + " " +
           std::to_string(c.pressY + 6) + "\nrelease left\n");
    passUntilScriptDone();
    EXPECT_EQ(log, c.changes);
    EXPECT_EQ(frameOf(panel), c.frame);
    // Removed so that the next case does not open its panel on top of this one.
    delete panel;
  }
}

TEST_F(GraphicsPanelTest, AShiftedArrowMovesTheTargetOnePixel) {
  TracedPanel* panel = open(0x33, SAVE_UNDER, 20, 20, 100, 50);
  panel->setTarget(&theEvent);
  key(KEY_SHIFT_RIGHT);
  key(KEY_SHIFT_DOWN);
  key(KEY_SHIFT_DOWN);
  EXPECT_EQ(frameOf(panel), "21,22 106x56");
}

TEST_F(GraphicsPanelTest, APressInTheCloseBoxClosesThePanelOnePassLater) {
  paintPattern();
  const Pixels background = screenPixels();
  TracedPanel* panel = open(0x33, SAVE_UNDER | CLOSE_BOX, 20, 20, 100, 50);
  // With a three-pixel frame at 20,20 the close box covers 28,25 to 38,35, so this click lands
  // inside it.
  script("click left 30 30\n");
  passUntilScriptDone();
  // The panel is off the screen and detached, but the object still exists and can be read here.
  EXPECT_EQ(panel->visible, 0);
  EXPECT_EQ(panel->detached, 1);
  EXPECT_EQ(screenPixels(), background) << firstDifference(screenPixels(), background);
}

// Frame line colours of a one-line frame (plain lines: the foreground nibble).
TEST_F(GraphicsPanelTest, AnActiveHighlightedPanelRedrawsItsFrameInPaletteThree) {
  TracedPanel* first = open(0x11, SAVE_UNDER | HIGHLIGHT_ACTIVE, 20, 20, 100, 50);
  TracedPanel* second = open(0x11, SAVE_UNDER | HIGHLIGHT_ACTIVE, 300, 20, 100, 50);
  TracedPanel* plain = open(0x11, SAVE_UNDER, 20, 200, 100, 50);
  // One CYAN pixel is enough for palette 3, and its absence counts as palette 0; the counts of 102
  // below check the complete line.
  const auto topLine = [](const Panel* p) {
    const Canvas* f = p->window->frame();
    return colourBounds(f->left(), f->top(), f->right(), f->top(), CYAN) != "none" ? "palette 3" : "palette 0";
  };
  first->setTarget(&theEvent);
  EXPECT_EQ(topLine(first), "palette 3");
  EXPECT_EQ(countColour(20, 20, 121, 20, CYAN), 102);
  second->setTarget(&theEvent);
  EXPECT_EQ(topLine(first), "palette 0");
  EXPECT_EQ(countColour(20, 20, 121, 20, DARKGRAY), 102);
  EXPECT_EQ(topLine(second), "palette 3");
  // Without HIGHLIGHT_ACTIVE the new target keeps its normal frame, yet the previous target still
  // loses its highlight.
  plain->setTarget(&theEvent);
  EXPECT_EQ(topLine(plain), "palette 0");
  EXPECT_EQ(topLine(second), "palette 0");
}

}  // namespace
}  // namespace test
