/*
 * Puts a recording scroll view on the desktop, moves the thumbs of its two bars and compares the
 * calls that come back with expected strings. A thumb is moved either by setFraction, which
 * reports nothing, or by scripted mouse input, whose reports reach the view as scrollTo. The view
 * writes them to the fixture's log, so a test clears that log before the step it measures. A
 * script has to run to its end before positions or reports are checked.
 */
#include "toolkit/graphics/scroll_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/toolkit/graphics_fixture.h"
#include "toolkit/core/event.h"
#include "toolkit/graphics/cursor_shapes.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/graphics/scroll_codes.h"
#include "toolkit/graphics/scroll_thumb.h"
#include "toolkit/graphics/scroll_view.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// A scroll view that notes what reaches it: scrollTo as "x 5019" or "y 2500" (the
// fraction times 10000), keys as "key 4D00".
class RecordingView : public ScrollView {
 public:
  // The log is borrowed from the fixture, so it must outlive the calls that reach the view.
  explicit RecordingView(std::vector<std::string>* log) : ScrollView(0x33, CLOSE_BOX, colorSchemes[7]), log(log) {}
  void onKey(Event* e) override {
    char text[16];
    // The cast keeps a code with the high bit set at four digits; a negative int16_t would be
    // widened and printed as eight.
    std::snprintf(text, sizeof text, "key %04X", static_cast<uint16_t>(e->code));
    log->push_back(text);
  }
  void scrollTo(float f, int16_t vertical) override {
    // Rounding matters here: a fraction such as 0.5019 has no exact float, and truncating its
    // product could log 5018.
    log->push_back(std::string(vertical ? "y " : "x ") + std::to_string(std::lround(f * SCROLL_SCALE)));
  }
  std::vector<std::string>* log;
};

// The view of gscroll: client 301 x 151 at (75, 75); its horizontal bar's frame is
// 271 x 15 at (83, 225) around a 265 x 9 groove, its vertical bar's 15 x 123 at (359, 97).
class ScrollBarTest : public GraphicsToolkitTest {
 protected:
  void SetUp() override {
    GraphicsToolkitTest::SetUp();
    view = new RecordingView(&log);
    view->resize(301, 151);
    view->insert(desktop, 75, 75);
    // Drops whatever the resize and the insertion logged, so a test starts from an empty log.
    log.clear();
  }

  // Distance of the thumb from the start of its bar, along the bar's own axis. An offset of 129 on
  // the horizontal bar puts the thumb's frame at x 83 + 129 = 212.
  int thumbOffset(const ScrollBar* bar) const {
    const Canvas* thumb = bar->thumb->window->area();
    const Canvas* area = bar->window->area();
    return bar->orientation == 0 ? thumb->left() - area->left() : thumb->top() - area->top();
  }

  std::vector<std::string> log;
  RecordingView* view = nullptr;
};

TEST_F(ScrollBarTest, TheViewLaysOutItsAreaAndTwoBarsWithSquareThumbs) {
  // Each groove lies 3 pixels inside its frame: 83 + 3 = 86 and 271 - 6 = 265. The view's area
  // shares the columns of one groove and the rows of the other.
  EXPECT_EQ(clientOf(view->viewPanel), "86,100 265x117");
  EXPECT_EQ(frameOf(view->hBar), "83,225 271x15");
  EXPECT_EQ(clientOf(view->hBar), "86,228 265x9");
  EXPECT_EQ(frameOf(view->vBar), "359,97 15x123");
  EXPECT_EQ(clientOf(view->vBar), "362,100 9x117");
  EXPECT_EQ(frameOf(view->hBar->thumb), "83,225 15x15");
  EXPECT_EQ(frameOf(view->vBar->thumb), "359,97 15x15");
}

// Range 265 - (15 - 1) / 2 - 1 = 257: half of it is offset 129, which reads back as
// floor(129 / 257 * 10000).
TEST_F(ScrollBarTest, SetFractionPlacesTheThumbSilentlyAndItsPositionReadsBack) {
  view->hBar->setFraction(0.5f, 0);
  EXPECT_EQ(thumbOffset(view->hBar), 129);
  EXPECT_EQ(log, std::vector<std::string>{}) << "no report of its own move";
  view->hBar->thumbMoved();
  EXPECT_EQ(log, std::vector<std::string>{"x 5019"});
}

TEST_F(ScrollBarTest, FractionsAreClampedToTheBarAndReportedFromZero) {
  struct Case {
    float f;
    int16_t vertical;
    int offset;
    const char* report;
  };
  // The vertical range is 117 - 7 - 1 = 109. Part pixels go up: 0.25 * 257 = 64.25 gives offset
  // 65, reported as floor(65 / 257 * 10000) = 2529. A fraction of 1 stops one short of the range,
  // at 256 or 108, so the report stays below 10000.
  const Case cases[] = {
      {1.0f, 0, 256, "x 9961"}, {0.0f, 0, 0, "x 0"},      {0.25f, 0, 65, "x 2529"},
      {0.5f, 1, 55, "y 5045"},  {1.0f, 1, 108, "y 9908"}, {-0.5f, 0, 0, "x 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.f) + (c.vertical ? " vertical" : ""));
    ScrollBar* bar = c.vertical ? view->vBar : view->hBar;
    bar->setFraction(c.f, c.vertical);
    EXPECT_EQ(thumbOffset(bar), c.offset);
    const Canvas* thumb = bar->thumb->window->frame();
    // At offset 256 the thumb covers x 339 to 353, and 353 is the last column of the bar's frame,
    // so one pixel more would stick out.
    EXPECT_TRUE(bar->window->frame()->contains(thumb->right(), thumb->bottom())) << "inside the bar's frame";
    log.clear();
    bar->thumbMoved();
    EXPECT_EQ(log, std::vector<std::string>{c.report});
  }
}

// Dragging the thumb reports every step; one pixel on from 129 and back again.
TEST_F(ScrollBarTest, DraggingTheThumbReportsEveryStep) {
  view->hBar->setFraction(0.5f, 0);
  // The thumb covers x 212 to 226, so the press lands on it. Moving to 220 gives offset 130, which
  // reads as 5058; the changes in y and the release add no report.
  script("move 219 230\npress left\nmove 220 236\nmove 219 231\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(log, (std::vector<std::string>{"x 5058", "x 5019"}));
  EXPECT_EQ(frameOf(view->hBar->thumb), "212,225 15x15") << "the thumb slides along the bar only";
}

TEST_F(ScrollBarTest, APressInTheGrooveJumpsTheThumbThereAndOnItsBorderDoesNothing) {
  // The groove covers x 86 to 350 and starts at y 228, so each of these points misses it by a
  // pixel or two.
  script("click left 150 226\nclick left 84 232\nclick left 352 230\n");
  passUntilScriptDone();
  EXPECT_EQ(log, std::vector<std::string>{}) << "the border of the bar";
  EXPECT_EQ(thumbOffset(view->hBar), 0);
  // The thumb's frame starts at the pointer: x 200 is offset 117, reported as 4552. The same press
  // carries on as a drag, and x 230 is offset 147, reported as 5719.
  script("move 200 230\npress left\nmove 230 230\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(log, (std::vector<std::string>{"x 4552", "x 5719"}));
  EXPECT_EQ(frameOf(view->hBar->thumb), "230,225 15x15");
}

TEST_F(ScrollBarTest, ABarWithoutTravelReportsZero) {
  auto* small = new RecordingView(&log);
  small->resize(40, 60);
  small->insert(desktop, 400, 300);
  ScrollBar* bar = small->hBar;
  small->hBar->setFraction(0.7f, 0);
  log.clear();
  const Canvas* thumb = bar->thumb->window->frame();
  // The grab point is read from the thumb's frame, as this small view has a layout of its own. The
  // drag then pulls far to the left and far to the right.
  const std::string x = std::to_string(thumb->left() + 2), y = std::to_string(thumb->top() + 2);
  script("move " + x + " " + y + "\npress left\nmove 300 " + y + "\nmove 600 " + y + "\nrelease left\n");
  passUntilScriptDone();
  // Without this check the loop below would pass on an empty log.
  EXPECT_FALSE(log.empty());
  for (const std::string& report : log) EXPECT_EQ(report, "x 0");
}

TEST_F(ScrollBarTest, TheViewConsumesScrollEventsAndPassesOthersOn) {
  struct Case {
    int16_t code, x, y;
    const char* call;
  };
  const Case cases[] = {{SCROLL_Y, 0, 2500, "y 2500"}, {SCROLL_X, 7001, 0, "x 7001"}, {SCROLL_X, 0, 0, "x 0"}};
  for (const Case& c : cases) {
    log.clear();
    Event e;
    e.target = view;
    // Both fields carry the code, so the checks below can tell that the view cleared each of them.
    e.code = e.next = c.code;
    e.x = c.x;
    e.y = c.y;
    view->dispatch(&e);
    EXPECT_EQ(log, std::vector<std::string>{c.call});
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.next, 0);
  }
  Event esc;
  esc.target = view;
  esc.code = KEY_ESC;
  // RecordingView::onKey only logs, so the closing has to come from ScrollView's own handling.
  view->dispatch(&esc);
  EXPECT_EQ(view->visible, 0) << "Esc closes the view";
}

TEST_F(ScrollBarTest, KeysAtABarOrAThumbGoToTheView) {
  view->hBar->thumb->setTarget(&theEvent);
  key(0x4D00);
  view->vBar->setTarget(&theEvent);
  key(0x5000);
  EXPECT_EQ(log, (std::vector<std::string>{"key 4D00", "key 5000"}));
}

TEST_F(ScrollBarTest, TheCursorTakesTheShapeOfWhatItIsOver) {
  struct Stop {
    const char* where;
    int x, y;
    const CursorShape& shape;
  };
  const Stop stops[] = {
      {"horizontal thumb", 90, 232, LeftRightCursor},
      {"horizontal groove", 200, 232, HandCursor},
      {"view area", 200, 150, ArrowCursor},
      {"vertical thumb", 366, 104, UpDownCursor},
      {"vertical groove", 366, 180, HandCursor},
      {"horizontal thumb", 90, 232, LeftRightCursor},
      {"desktop", 500, 400, ArrowCursor},
  };
  for (const Stop& stop : stops) {
    // The horizontal thumb comes up twice, the second time straight after the vertical groove, so
    // the cursor also has to change back when it crosses from one bar to the other.
    script("move " + std::to_string(stop.x) + " " + std::to_string(stop.y) + "\n");
    passUntilScriptDone();
    EXPECT_TRUE(cursorIs(stop.shape)) << stop.where;
  }
}

}  // namespace
}  // namespace test
