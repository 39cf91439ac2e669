/*
 * Checks the behaviour panels share: placing and resizing within the parent, showing and hiding,
 * closing and reopening, and turning event codes into hooks. Tests call methods directly on a
 * traced window W and compare its frame, the log or the whole screen; the last ones press on W's
 * frame through the real loop. Two rules run through them: a child stays inside its parent's
 * client and moves along with it, and hiding or deleting a panel puts back the cells beneath it. A
 * window closed by Esc stays in its parent's list, marked as detached, until it is reopened.
 */
#include "toolkit/core/interactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "tests/support/text/video_text.h"
#include "tests/toolkit/core/toolkit_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/framed_window.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

using Log = std::vector<std::string>;

// W: frame 10..41 x 5..16, client 11..40 x 6..15.
class InteractorTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    w = openTraced("W", desktop, 10, 5, 30, 10, kPlainFlags);
    log.clear();
  }

  TracedPanel* w = nullptr;
};

TEST_F(InteractorTest, PlaceAtFitsTheFrameIntoTheParentsClient) {
  Panel* c = open(w, 0, 0, 8, 3);  // frame 10 x 5
  // W's client is columns 11 to 40 and rows 6 to 15, so a 10 x 5 frame can start at column 31 and
  // row 11 at most. Relative (25, 2) asks for column 11 + 25 = 36 and gets 31; absolute positions
  // are screen cells held to the same limits.
  struct Case {
    int16_t x, y;
    bool absolute;
    const char* frame;
  } const cases[] = {
      {2, 3, false, "13,9 10x5"},   {-5, -5, false, "11,6 10x5"}, {100, 100, false, "31,11 10x5"},
      {25, 2, false, "31,8 10x5"},  {0, 0, true, "11,6 10x5"},    {20, 10, true, "20,10 10x5"},
      {40, 15, true, "31,11 10x5"},
  };
  for (const Case& k : cases) {
    c->placeAt(k.x, k.y, k.absolute);
    EXPECT_EQ(frameOf(c), k.frame) << k.x << "," << k.y << (k.absolute ? " absolute" : " relative");
  }
}

TEST_F(InteractorTest, ChildrenMoveWithTheirParentAndCannotLeaveIt) {
  Panel* c = open(w, 2, 3, 8, 3);
  Panel* grandchild = open(c, 1, 0, 2, 1);
  EXPECT_EQ(frameOf(c), "13,9 10x5");
  EXPECT_EQ(frameOf(grandchild), "15,10 4x3");
  w->moveTo(20, 8);
  EXPECT_EQ(frameOf(w), "20,8 32x12");
  EXPECT_EQ(frameOf(c), "23,12 10x5");
  EXPECT_EQ(frameOf(grandchild), "25,13 4x3");
  c->moveBy(100, -100);
  EXPECT_EQ(frameOf(c), "41,9 10x5");  // against the right and top edges of w's client
  EXPECT_EQ(frameOf(grandchild), "43,10 4x3");
}

TEST_F(InteractorTest, APanelPushedAgainstTheScreenEdgeKeepsItsChildInside) {
  Panel* c = open(w, 25, 0, 3, 1);  // frame 5 x 3 at the right of w's client
  EXPECT_EQ(frameOf(c), "36,6 5x3");
  w->moveBy(60, 0);  // w stops at the right edge: 80 - 32 = 48
  EXPECT_EQ(frameOf(w), "48,5 32x12");
  // c follows the 38 columns W really moved, from 36 to 74, and not the 60 asked for.
  EXPECT_EQ(frameOf(c), "74,6 5x3");
}

TEST_F(InteractorTest, ResizeCutsTheFrameToTheParent) {
  Panel* big = open(w, 0, 0, 50, 20);
  // The frame is what is cut, to W's 30 x 10 client; its border takes one cell on each side of the
  // panel's own client.
  EXPECT_EQ(frameOf(big), "11,6 30x10");
  EXPECT_EQ(clientOf(big), "12,7 28x8");
}

TEST_F(InteractorTest, ResizeToKeepsTheMinimumAndRedrawsTheClient) {
  w->window->putChars(0, 0, "Title");
  w->resizeTo(1, 1);
  EXPECT_EQ(clientOf(w), "11,6 8x3");
  EXPECT_EQ(rowText(6, 11, 5), "     ");
}

TEST_F(InteractorTest, ResizeToNeverCutsAChild) {
  Panel* c = open(w, 0, 0, 10, 3);  // frame 12 x 5
  // The child's 12 x 5 frame sets the lower limit here instead of the usual minimum of 8 x 3.
  w->resizeTo(1, 1);
  EXPECT_EQ(clientOf(w), "11,6 12x5");
  EXPECT_TRUE(c->visible);
  EXPECT_EQ(charAt(11, 6), 0xDA);  // the child is drawn again over the new client
  // Each direction is limited by itself: the width grows from 12 to 15, while the height would be
  // 3 and stays 5.
  w->resizeBy(3, -2);
  EXPECT_EQ(clientOf(w), "11,6 15x5");
}

TEST_F(InteractorTest, ResizeToShowsChildrenAgainButNotClosedOnes) {
  Panel* open1 = open(w, 0, 0, 8, 3);
  Panel* closed = open(w, 12, 0, 8, 3);
  closed->onEscape(&theEvent);
  w->resizeTo(40, 12);
  EXPECT_TRUE(open1->visible);
  EXPECT_FALSE(closed->visible);
  EXPECT_EQ(closed->detached, 1);
}

TEST_F(InteractorTest, OnlyResizablePanelsResizeAndOnlySavingPanelsMove) {
  Panel* fixed = open(desktop, 50, 2, 10, 4, static_cast<int16_t>(kPlainFlags & ~RESIZABLE));
  fixed->resizeTo(20, 8);
  EXPECT_EQ(clientOf(fixed), "51,3 10x4");
  // Without SAVE_UNDER there are no saved cells to put back where the panel stood, so moveTo and
  // resizeTo both leave it alone, though it still has RESIZABLE.
  Panel* unsaved = open(desktop, 50, 12, 10, 4, static_cast<int16_t>(kPlainFlags & ~SAVE_UNDER));
  const Screen before = screenCells();
  unsaved->moveTo(40, 14);
  unsaved->resizeTo(20, 8);
  EXPECT_EQ(frameOf(unsaved), "50,12 12x6");
  EXPECT_EQ(screenCells(), before);
}

TEST_F(InteractorTest, HideAndShowSwapOnlyWhenTheStateChanges) {
  const Screen shown = screenCells();
  w->show();
  EXPECT_EQ(log, Log{});
  w->hide();
  w->hide();
  EXPECT_EQ(log, Log{"W hide"});
  w->show();
  EXPECT_EQ(log, (Log{"W hide", "W show"}));
  EXPECT_EQ(screenCells(), shown);
}

TEST_F(InteractorTest, HidingTakesTheChildrenAlongAndRestoresTheScreenBeneath) {
  // A fresh toolkit through the base SetUp gives a desktop without W, so the screen starts empty.
  // w belongs to the toolkit that was ended and must not be used below.
  toolkitEnd();
  ToolkitTest::SetUp();
  const Screen empty = screenCells();
  Panel* parent = open(desktop, 10, 5, 30, 10);
  Panel* child = open(parent, 2, 2, 8, 3);
  parent->hide();
  EXPECT_FALSE(child->visible);
  EXPECT_EQ(screenCells(), empty) << describeScreen();
  parent->show();
  EXPECT_TRUE(child->visible);
}

TEST_F(InteractorTest, EscapeClosesAWindowWithACloseBoxUntilItIsReopened) {
  const Screen withW = screenCells();
  w->setTarget(&theEvent);
  w->onEscape(&theEvent);
  EXPECT_EQ(theEvent.target, nullptr);
  EXPECT_FALSE(w->visible);
  EXPECT_EQ(w->detached, 1);
  EXPECT_EQ(desktop->children->top, w);  // still listed
  log.clear();
  // Neither show nor setVisible works on a detached window, so no hook is logged; reopenAt is what
  // brings it back.
  w->show();
  w->setVisible(1);
  EXPECT_EQ(log, Log{});
  EXPECT_FALSE(w->visible);
  w->reopenAt(10, 5);
  EXPECT_TRUE(w->visible);
  EXPECT_EQ(screenCells(), withW);
}

TEST_F(InteractorTest, EscapeWithoutACloseBoxOnlyTakesTheTargetAway) {
  Panel* plain = open(desktop, 50, 2, 10, 4, static_cast<int16_t>(kPlainFlags & ~CLOSE_BOX));
  plain->setTarget(&theEvent);
  plain->onEscape(&theEvent);
  EXPECT_EQ(theEvent.target, nullptr);
  EXPECT_EQ(plain->active, 0);
  EXPECT_TRUE(plain->visible);
  EXPECT_EQ(plain->detached, 0);
}

// Records which hook each dispatched code reaches.
class HookRecorder : public Interactor {
 public:
  explicit HookRecorder(std::vector<std::string>* log)
      : Interactor(new FramedWindow(0x11, kPlainFlags, colorSchemes[0])), log(log) {}
  void onEnter(Event*) override { log->push_back("onEnter"); }
  void mouseEnter(Event*) override { log->push_back("mouseEnter"); }
  void mouseLeave(Event*) override { log->push_back("mouseLeave"); }
  void onIdle(Event*) override { log->push_back("onIdle"); }
  void onEscape(Event*) override { log->push_back("onEscape"); }
  void onLeftPress(Event*) override { log->push_back("onLeftPress"); }
  void onLeftHeld(Event*) override { log->push_back("onLeftHeld"); }
  void onKey(Event* e) override {
    log->push_back("onKey");
    // The base onKey is what calls onEnter and onArrow, so it has to run here; the other hooks are
    // recorded and do nothing else.
    Interactor::onKey(e);
  }
  void onArrow(Event*) override { log->push_back("onArrow"); }
  std::vector<std::string>* log;
};

TEST_F(InteractorTest, DispatchTurnsEachCodeIntoOneHook) {
  struct Case {
    // Unsigned because codes such as 0xFF01 do not fit the int16_t of Event::code; the cast below
    // keeps the same 16 bits.
    uint16_t code;
    Log hooks;
  } const cases[] = {
      {0x0000, {}},
      {0xFFFF, {}},
      {0x011B, {"onEscape"}},
      {0xFF01, {"onLeftPress"}},
      {0xFF04, {"onLeftHeld"}},
      {0xFF10, {"onEnter"}},  // onLeftRelease calls onEnter
      {0xFF40, {"mouseEnter"}},
      {0xFF80, {"mouseLeave"}},
      {0xFFC0, {"onIdle"}},
      {0xFF02, {"onKey"}},  // right-button codes are ignored as keys
      {0xFF20, {"onKey"}},
      {0x1C0D, {"onKey", "onEnter"}},
      {0x4B34, {"onKey", "onArrow"}},
      {0x4B00, {"onKey"}},  // a plain arrow does not move windows
      {0x1E61, {"onKey"}},
  };
  HookRecorder recorder(&log);
  for (const Case& c : cases) {
    log.clear();
    Event e;
    e.code = static_cast<int16_t>(c.code);
    // A leftover value, to show that dispatch clears next for each code, even 0 and 0xFFFF, which
    // reach no hook.
    e.next = 0x1234;
    recorder.dispatch(&e);
    EXPECT_EQ(log, c.hooks) << std::hex << c.code;
    EXPECT_EQ(e.next, 0) << std::hex << c.code;
  }
}

TEST_F(InteractorTest, HandledKeysAreConsumed) {
  struct Case {
    uint16_t code;
    int16_t after;
  } const cases[] = {{0x1C0D, 0}, {0x4838, 0}, {0x5032, 0}, {0x1E61, 0x1E61}, {0x0F09, 0x0F09}};
  for (const Case& c : cases) {
    Event e;
    e.code = static_cast<int16_t>(c.code);
    w->onKey(&e);
    EXPECT_EQ(e.code, c.after) << std::hex << c.code;
  }
}

TEST_F(InteractorTest, ShiftedArrowsMoveOneCellWithinTheParent) {
  struct Case {
    int16_t key;
    const char* frame;
  } const cases[] = {
      {KEY_SHIFT_RIGHT, "11,5 32x12"},
      {KEY_SHIFT_DOWN, "11,6 32x12"},
      {KEY_SHIFT_LEFT, "10,6 32x12"},
      {KEY_SHIFT_UP, "10,5 32x12"},
  };
  // The cases build on each other: the four steps go round a square and end where W started.
  for (const Case& c : cases) {
    theEvent.code = c.key;
    w->dispatch(&theEvent);
    EXPECT_EQ(frameOf(w), c.frame) << std::hex << c.key;
  }
  w->moveTo(0, 0);
  theEvent.code = KEY_SHIFT_UP;
  w->dispatch(&theEvent);
  theEvent.code = KEY_SHIFT_LEFT;
  w->dispatch(&theEvent);
  EXPECT_EQ(frameOf(w), "0,0 32x12");
}

TEST_F(InteractorTest, SetTargetOnTheTargetOnlyClearsNext) {
  w->setTarget(&theEvent);
  log.clear();
  theEvent.next = 0x1234;
  w->setTarget(&theEvent);
  EXPECT_EQ(theEvent.next, 0);
  EXPECT_EQ(theEvent.target, w);
  EXPECT_EQ(w->active, 1);
  EXPECT_EQ(log, Log{});
}

TEST_F(InteractorTest, EnterAndLeaveActOnlyWhileAButtonIsDown) {
  w->mouseEnter(&theEvent);
  EXPECT_EQ(theEvent.target, nullptr);
  // Either button will do: button 1 here, button 0 for the leave below. With none down, enter and
  // leave do not touch the target, so a pointer merely passing over does not change the selection.
  pc::headless::mousePress(1);
  w->mouseEnter(&theEvent);
  EXPECT_EQ(theEvent.target, w);
  pc::headless::mouseRelease(1);
  w->mouseLeave(&theEvent);
  EXPECT_EQ(theEvent.target, w);
  pc::headless::mousePress(0);
  w->mouseLeave(&theEvent);
  EXPECT_EQ(theEvent.target, nullptr);
  EXPECT_EQ(w->active, 0);
  pc::headless::mouseRelease(0);
}

TEST_F(InteractorTest, IsCoveredCountsHiddenSiblingsAbove) {
  Panel* over = open(desktop, 30, 10, 10, 4);
  Panel* apart = open(desktop, 60, 20, 5, 1);
  EXPECT_TRUE(w->isCovered());
  over->hide();
  // Hiding keeps the panel's place in the stacking order, and isCovered goes by order and frames,
  // not by visibility. The panel on top overlaps W as well, but nothing lies above it.
  EXPECT_TRUE(w->isCovered());
  EXPECT_FALSE(over->isCovered());
  EXPECT_FALSE(apart->isCovered());
}

TEST_F(InteractorTest, DeletingAShownPanelRestoresWhatWasBeneath) {
  const Screen before = screenCells();
  Panel* top = open(desktop, 20, 8, 30, 6);
  open(top, 1, 1, 8, 2);
  delete top;
  EXPECT_EQ(screenCells(), before) << describeScreen();
}

// Presses on the frame of W through the real loop; drags read the rest of the script.
struct PressCase {
  // Also names the test instance, so it must be unique and contain only letters, digits and
  // underscores, as GoogleTest demands.
  const char* what;
  const char* script;
  const char* frame;
  const char* client;
};

class BorderPressTest : public InteractorTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(BorderPressTest, MovesOrResizesByThePartOfTheFramePressed) {
  const PressCase& c = GetParam();
  slowScript(c.script);
  passUntilScriptDone();
  EXPECT_EQ(theEvent.target, w);
  EXPECT_EQ(frameOf(w), c.frame);
  EXPECT_EQ(clientOf(w), c.client);
}

// W's frame starts as columns 10 to 41 and rows 5 to 16. Dragging the top or left border moves it
// as far as the pointer goes: (20, 5) to (25, 7) is 5 right and 2 down, hence 15,7. Dragging the
// corner resizes it: 3 right and 2 down turn 32 x 12 into 35 x 14. A drag in the client just
// selects W.
INSTANTIATE_TEST_SUITE_P(
    Presses, BorderPressTest,
    ::testing::Values(
        PressCase{"TopBorder", "move 20 5\npress left\nmove 25 7\nrelease left\n", "15,7 32x12", "16,8 30x10"},
        PressCase{"LeftBorder", "move 10 9\npress left\nmove 8 8\nrelease left\n", "8,4 32x12", "9,5 30x10"},
        PressCase{"Corner", "move 41 16\npress left\nmove 44 18\nrelease left\n", "10,5 35x14", "11,6 33x12"},
        PressCase{"CornerShrinksToTheMinimum", "move 41 16\npress left\nmove 15 7\nrelease left\n", "10,5 10x5",
                  "11,6 8x3"},
        PressCase{"Client", "move 20 10\npress left\nmove 25 12\nrelease left\n", "10,5 32x12", "11,6 30x10"}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.what); });

TEST_F(InteractorTest, AClickOnTheCloseBoxClosesTheWindowOnePassLater) {
  slowScript("move 12 5\npress left\nrelease left\n");
  // Stops at the pass that has read the Esc made by the close box but not dispatched it, so W is
  // still visible; the guard ends the loop if none comes. The next pass delivers it to the target.
  for (int guard = 0; guard < 100 && theEvent.code != KEY_ESC; ++guard) pass();
  EXPECT_TRUE(w->visible);
  EXPECT_EQ(theEvent.code, KEY_ESC);
  EXPECT_EQ(theEvent.target, w);
  pass();
  EXPECT_FALSE(w->visible);
  EXPECT_EQ(w->detached, 1);
}

}  // namespace
}  // namespace test
