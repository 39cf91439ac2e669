// The canvases over a mouse whose driver records every hide and show and the screen
// at the moments the cursor goes off and comes back, so a write made while the
// cursor is shown is caught.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "toolkit/display/text_canvas.h"
#include "toolkit/mouse/mouse.h"

namespace {

using Screen = std::vector<uint8_t>;

Screen screenNow() {
  const uint8_t* cells = screenImage().base();
  return Screen(cells, cells + 80 * 25 * 2);
}

struct CursorLog {
  int depth = 0;  // hides not yet undone by a show
  int hides = 0;
  int brackets = 0;  // times the cursor went from shown to hidden
  Screen atHide;     // the screen when it was hidden the first time
  Screen atShow;     // the screen when it was shown the last time

  void reset() { *this = CursorLog(); }
} cursorLog;

// Driver services 0 (reset: present), 1 (show) and 2 (hide), logged.
void recordingDriver(pc::MouseRegisters& regs) {
  switch (regs.ax) {
    case 0: regs.ax = 0xFFFF; break;
    case 1:
      if (--cursorLog.depth == 0) cursorLog.atShow = screenNow();
      break;
    case 2:
      if (cursorLog.depth++ == 0 && cursorLog.brackets++ == 0) cursorLog.atHide = screenNow();
      ++cursorLog.hides;
      break;
    default: break;
  }
}

// theMouse over the recording driver, shown (init shows it), with the log cleared.
void showRecordedMouse() {
  theMouse = Mouse(recordingDriver);
  theMouse.init(MOUSE_CELLS);
  cursorLog.reset();
}

struct Case {
  const char* name;
  std::function<void(TextCanvas& view, TextCanvas& saved)> op;
  bool writes;   // reaches cells: hidden around it
  int brackets;  // separate hide/show pairs expected
};

TEST(CanvasCursor, HiddenAroundEveryWriteAndOnlyThen) {
  const Case cases[] = {
      {"putString", [](TextCanvas& v, TextCanvas&) { v.putString(-2, 1, "abcdef", 0x1E); }, true, 1},
      {"putChars", [](TextCanvas& v, TextCanvas&) { v.putChars(3, 0, "xyz"); }, true, 1},
      {"fill", [](TextCanvas& v, TextCanvas&) { v.fill(-1, -1, 4, 4, '#', 0x2F); }, true, 1},
      {"fillPlane", [](TextCanvas& v, TextCanvas&) { v.fillPlane(0, 0, 3, 2, 0x08, 1); }, true, 1},
      {"drawFrame", [](TextCanvas& v, TextCanvas&) { v.drawFrame(0, 0, 10, 4, 0x22, 0x1F); }, true, 1},
      {"scroll", [](TextCanvas& v, TextCanvas&) { v.scroll(0, 1); }, true, 1},
      {"copyRect to screen", [](TextCanvas& v, TextCanvas& s) { v.copyRect(1, 1, 4, 3, s, 0, 0); }, true, 1},
      {"swapRect", [](TextCanvas& v, TextCanvas& s) { v.swapRect(0, 0, 4, 3, s, 0, 0); }, true, 1},
      {"putString off the right", [](TextCanvas& v, TextCanvas&) { v.putString(10, 0, "abc", 0x1E); }, false, 0},
      {"putString below", [](TextCanvas& v, TextCanvas&) { v.putString(0, 4, "abc", 0x1E); }, false, 0},
      {"putChars above", [](TextCanvas& v, TextCanvas&) { v.putChars(0, -1, "abc"); }, false, 0},
      {"empty fill", [](TextCanvas& v, TextCanvas&) { v.fill(0, 0, 0, 2, '#', 0x2F); }, false, 0},
      {"fill outside", [](TextCanvas& v, TextCanvas&) { v.fill(-5, 0, 3, 3, '#', 0x2F); }, false, 0},
      {"fillPlane outside", [](TextCanvas& v, TextCanvas&) { v.fillPlane(0, 4, 3, 3, 0x08, 1); }, false, 0},
      {"copyRect outside", [](TextCanvas& v, TextCanvas& s) { v.copyRect(10, 0, 4, 3, s, 0, 0); }, false, 0},
      {"swapRect outside", [](TextCanvas& v, TextCanvas& s) { v.swapRect(0, 0, 4, 3, s, 4, 0); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::headless::reset();
    screenImage().fillBlock(0, 0, 80, 25, '.', 0x07);
    TextCanvas view(&screenImage());
    view.resize(10, 4);
    view.moveTo(5, 3);
    view.putString(0, 1, "row one", 0x07);
    TextCanvas saved(nullptr);
    saved.resize(4, 3);
    saved.fill(0, 0, 4, 3, '=', 0x4E);
    const Screen before = screenNow();
    showRecordedMouse();

    c.op(view, saved);

    EXPECT_EQ(cursorLog.depth, 0);
    EXPECT_EQ(cursorLog.brackets, c.brackets);
    if (c.writes) {
      EXPECT_NE(screenNow(), before);
      EXPECT_EQ(cursorLog.atHide, before) << "written before the cursor was hidden";
      EXPECT_EQ(cursorLog.atShow, screenNow()) << "written after the cursor came back";
    } else {
      EXPECT_EQ(screenNow(), before);
    }
  }
}

// drawFrame hides once around all its fills, also when its box set draws nothing.
TEST(CanvasCursor, DrawFrameHidesOnceAroundItsFills) {
  pc::headless::reset();
  TextCanvas view(&screenImage());
  view.resize(10, 4);
  showRecordedMouse();
  view.drawFrame(0, 0, 10, 4, 0x12, 0x1F);
  EXPECT_EQ(cursorLog.brackets, 1);
  EXPECT_EQ(cursorLog.hides, 1 + 2 * 8);

  cursorLog.reset();
  view.drawFrame(0, 0, 10, 4, 0x41, 0x1F);
  EXPECT_EQ(cursorLog.brackets, 1);
  EXPECT_EQ(cursorLog.depth, 0);
}

}  // namespace
