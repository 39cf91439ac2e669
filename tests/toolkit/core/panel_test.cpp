/*
 * Drives outline drags and frame highlighting of a Panel on the headless screen. The drag tests
 * queue a mouse script, let the loop pass until it is used up, and then compare the traced panel's
 * log, its geometry and the screen cells with what is expected. Where the panel has changed, the
 * expected screen comes from a second panel opened directly at the final place and size. The
 * highlight tests run one body over a table of styles and flags, making the panel the target and
 * then giving the target to another panel.
 */
#include "toolkit/core/panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/core/toolkit_fixture.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

using Log = std::vector<std::string>;

// Panel frames are made of line-drawing codes such as 0xC9 and 0xC4, and "Title" holds neither
// ASCII '-' nor '|', so a hit here does not come from a finished panel.
bool screenHasOutlineEdges() {
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column)
      if (charAt(column, row) == '-' || charAt(column, row) == '|') return true;
  return false;
}

// P: an outline-dragged panel, frame 10..41 x 5..16, selected, with a title.
class OutlineDragTest : public ToolkitTest {
 protected:
  void SetUp() override {
    // The base must run first, because it creates the desktop that the panel is inserted into. The
    // log is cleared last, so that opening and selecting P do not count as part of a drag.
    ToolkitTest::SetUp();
    p = openTraced("P", desktop, 10, 5, 30, 10);
    p->window->putChars(0, 0, "Title");
    p->setTarget(&theEvent);
    log.clear();
  }

  // The moves and resizes the panel itself was asked for.
  Log changes() const {
    Log out;
    // "To " with its trailing space matches "moveTo 48,13" and "resizeTo 38x13" but not
    // "onLeftPress", "hide" or "show".
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [](const std::string& line) { return line.find("To ") != std::string::npos; });
    return out;
  }

  // The screen of a fresh panel at frame (x, y) with client w x h, selected when
  // titled: the resize redraws the frame in its own style and the client blank.
  Screen freshPanel(int16_t x, int16_t y, int16_t w, int16_t h, bool titledAndSelected) {
    // Ending the toolkit deletes P with the desktop, so p must not be used once this has been
    // called.
    toolkitEnd();
    ToolkitTest::SetUp();
    Panel* fresh = open(desktop, x, y, w, h);
    if (!titledAndSelected) return screenCells();
    fresh->window->putChars(0, 0, "Title");
    fresh->setTarget(&theEvent);
    return screenCells();
  }

  TracedPanel* p = nullptr;
};

// The press is 10 columns right of the frame's left edge, so a release at 30,9 puts the frame at
// 20,9. The stop at 25,7 must leave no moveTo in the log.
TEST_F(OutlineDragTest, ThePanelMovesOnceOnRelease) {
  slowScript("move 20 5\npress left\nmove 25 7\nmove 30 9\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(log, (Log{"P onLeftPress", "P moveTo 20,9", "P hide", "P show"}));
  EXPECT_EQ(frameOf(p), "20,9 32x12");
  EXPECT_FALSE(screenHasOutlineEdges()) << describeScreen();
  EXPECT_EQ(screenCells(), freshPanel(20, 9, 30, 10, true)) << describeScreen();
}

TEST_F(OutlineDragTest, ReleasedInPlaceThePanelDoesNotMove) {
  const Screen before = screenCells();
  slowScript("move 20 5\npress left\nmove 25 7\nmove 20 5\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(log, Log{"P onLeftPress"});
  EXPECT_EQ(frameOf(p), "10,5 32x12");
  EXPECT_EQ(screenCells(), before) << describeScreen();
}

// Unclamped, the frame would go to 69,24. A 32x12 frame fits an 80x25 desktop no further than
// 80-32=48 and 25-12=13.
TEST_F(OutlineDragTest, TheOutlineStaysInsideTheParent) {
  slowScript("move 20 5\npress left\nmove 79 24\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(changes(), Log{"P moveTo 48,13"});
  EXPECT_EQ(frameOf(p), "48,13 32x12");
}

// The corner travels 8 columns and 3 rows, from 41,16 to 49,19, so the 30x10 client becomes 38x13
// while its origin stays at 11,6.
TEST_F(OutlineDragTest, ACornerDragResizesThePanelOnReleaseAndClearsItsClient) {
  slowScript("move 41 16\npress left\nmove 46 18\nmove 49 19\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(changes(), Log{"P resizeTo 38x13"});
  EXPECT_EQ(clientOf(p), "11,6 38x13");
  // rowText takes the row before the column, unlike charAt. These five cells held "Title".
  EXPECT_EQ(rowText(6, 11, 5), "     ");
  EXPECT_FALSE(screenHasOutlineEdges()) << describeScreen();
  EXPECT_EQ(screenCells(), freshPanel(10, 5, 38, 13, false)) << describeScreen();
}

TEST_F(OutlineDragTest, ACornerReleasedInPlaceResizesNothing) {
  const Screen before = screenCells();
  slowScript("move 41 16\npress left\nmove 45 20\nmove 41 16\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(log, Log{"P onLeftPress"});
  EXPECT_EQ(screenCells(), before) << describeScreen();
}

// The drags are called directly, without a press. Each must return without waiting for a release,
// since no script is queued to supply one.
TEST_F(OutlineDragTest, PanelsThatCannotMoveOrResizeIgnoreDrags) {
  Panel* fixed = open(desktop, 50, 18, 10, 3, static_cast<int16_t>(windowFlags));  // not resizable
  Panel* unsaved = open(desktop, 2, 18, 10, 3, static_cast<int16_t>(windowFlags & ~SAVE_UNDER));
  const Screen before = screenCells();
  fixed->dragResize(&theEvent);
  unsaved->dragMove(&theEvent);
  unsaved->dragResize(&theEvent);
  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(clientOf(fixed), "51,19 10x3");
  EXPECT_EQ(frameOf(unsaved), "2,18 12x5");
}

struct HighlightCase {
  const char* what;
  int16_t style;
  int16_t flags;
  uint8_t activeCorner;
  uint8_t activeEdge;
  uint8_t innerCorner;  // one cell in, for two-line frames; 0 to skip
};

class HighlightTest : public ToolkitTest, public ::testing::WithParamInterface<HighlightCase> {};

// The corner and edge are read while the panel is the target: 0xC9 and 0xCD are the double-line
// codes, 0xDA and 0xC4 the single-line ones. WithoutTheFlag differs from SingleLine in bit 0x80
// alone and keeps its single lines.
TEST_P(HighlightTest, TheFrameIsDoubleOnlyWhileActive) {
  const HighlightCase& c = GetParam();
  auto* panel = new Panel(c.style, c.flags, colorSchemes[2]);
  panel->resize(20, 6);
  panel->insert(desktop, 10, 5);
  Panel* other = open(desktop, 50, 5, 10, 4);
  const Screen inactive = screenCells();
  const uint8_t frameAttr = colorSchemes[2][0];

  panel->setTarget(&theEvent);
  EXPECT_EQ(charAt(10, 5), c.activeCorner) << c.what;
  EXPECT_EQ(charAt(20, 5), c.activeEdge) << c.what;
  if (c.innerCorner) {
    EXPECT_EQ(charAt(11, 6), c.innerCorner) << c.what;
  }
  EXPECT_EQ(attrAt(10, 5), frameAttr);
  if (c.flags & CLOSE_BOX) {
    EXPECT_EQ(rowText(5, 11, 3), "┤◘├") << c.what;
    EXPECT_EQ(attrRun(11, 5, 3), "4C 4C 4C");
  }

  other->setTarget(&theEvent);
  other->detach();  // leaves the screen as it was before it was raised and highlighted
  delete other;
  open(desktop, 50, 5, 10, 4);
  EXPECT_EQ(screenCells(), inactive) << c.what << "\n" << describeScreen();
}

INSTANTIATE_TEST_SUITE_P(Frames, HighlightTest,
                         ::testing::Values(HighlightCase{"SingleLine", 0x11, 0x01C7, 0xC9, 0xCD, 0},
                                           HighlightCase{"NoCloseBox", 0x11, 0x01C5, 0xC9, 0xCD, 0},
                                           HighlightCase{"TwoLines", 0x12, 0x01C7, 0xC9, 0xCD, 0xC9},
                                           HighlightCase{"WithoutTheFlag", 0x11, 0x0147, 0xDA, 0xC4, 0},
                                           HighlightCase{"BlankSet", 0x01, 0x01C7, 0x20, 0x20, 0}),
                         [](const ::testing::TestParamInfo<HighlightCase>& info) {
                           // Google Test needs these names to be unique and free of spaces and
                           // punctuation, so 'what' must stay a plain word.
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace test
