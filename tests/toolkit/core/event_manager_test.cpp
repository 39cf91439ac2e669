/*
 * Checks how events find their panel, in three steps: finding the panel under a point, moving the
 * selection with Tab, and the event loop that uses both. The first two groups call the manager
 * directly, while the loop group feeds keys and mouse actions to the headless platform and runs
 * passes. A pass dispatches the code read by the one before it, so an effect shows one pass after
 * its input was read. Results are looked up in theEvent, in the stacking order and in the log the
 * traced panels write.
 */
#include "toolkit/core/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/bios_keyboard.h"
#include "platform/headless/headless_control.h"
#include "tests/toolkit/core/toolkit_fixture.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/mouse/mouse.h"

namespace test {
namespace {

using Log = std::vector<std::string>;

class HitTestTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    a = open(desktop, 2, 2, 30, 12);  // frame 2..33 x 2..15, shadow row 16 and columns 34..35
    a1 = open(a, 1, 1, 8, 3);         // frame 4..13 x 4..8
    b = open(desktop, 20, 6, 20, 6);  // frame 20..41 x 6..13, over a
  }

  const char* hitName(int16_t x, int16_t y) {
    // Starts as an address no panel has, so a hitTest that left hit unset would show as "?" and
    // not pass for "none".
    Interactor* hit = reinterpret_cast<Interactor*>(1);
    desktop->children->hitTest(x, y, hit);
    if (hit == a) return "a";
    if (hit == a1) return "a1";
    if (hit == b) return "b";
    return hit ? "?" : "none";
  }

  Panel* a = nullptr;
  Panel* a1 = nullptr;
  Panel* b = nullptr;
};

TEST_F(HitTestTest, AnswersTheDeepestTopmostVisibleInteractorInsideItsFrame) {
  // Border cells count as inside: a1 ends at column 13, so (13, 8) is a1 while (14, 4) is already
  // a.
  struct Case {
    int16_t x, y;
    const char* expected;
  } const cases[] = {
      {5, 5, "a1"},     {4, 4, "a1"},   {13, 8, "a1"}, {14, 4, "a"},     {2, 2, "a"},      {33, 15, "a"},
      {25, 10, "b"},    {20, 6, "b"},   {41, 13, "b"}, {42, 13, "none"}, {10, 16, "none"},  // a's shadow row
      {34, 4, "none"},                                                                      // a's side shadow
      {60, 20, "none"}, {0, 0, "none"},
  };
  for (const Case& c : cases) EXPECT_STREQ(hitName(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
}

TEST_F(HitTestTest, SkipsHiddenInteractors) {
  b->hide();
  EXPECT_STREQ(hitName(25, 10), "a");
  a1->hide();
  EXPECT_STREQ(hitName(5, 5), "a");
  a->hide();
  EXPECT_STREQ(hitName(5, 5), "none");
}

TEST_F(HitTestTest, AManagerAnswersItsOwnerWhenNoChildIsHit) {
  Interactor* hit = nullptr;
  // (20, 12) lies in b too, and b is on top, but this manager searches the children of a and so
  // answers a.
  a->children->hitTest(20, 12, hit);
  EXPECT_EQ(hit, a);
  a->children->hitTest(5, 5, hit);
  EXPECT_EQ(hit, a1);
  // Outside the owner's frame the answer is nullptr, which replaces the a1 left in hit by the call
  // before.
  a->children->hitTest(60, 20, hit);
  EXPECT_EQ(hit, nullptr);
}

// The demo layout: w1 (the desktop's first child) holding w2, and w3.
class TabOrderTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    w1 = open(desktop, 2, 2, 50, 15);
    w2 = open(w1, 2, 3, 20, 8);
    w3 = open(desktop, 50, 5, 20, 10);
  }

  std::string press(int16_t key) {
    // Routes the key without the loop, so no panel handles it: an Esc given here does not unselect
    // the target as it would when dispatched.
    theEvent.code = key;
    desktop->children->routeKey(&theEvent);
    return targetName();
  }

  std::string targetName() const {
    const Interactor* t = theEvent.target;
    if (t == desktop) return "desktop";
    if (t == w1) return "w1";
    if (t == w2) return "w2";
    if (t == w3) return "w3";
    return t ? "?" : "none";
  }

  Panel* w1 = nullptr;
  Panel* w2 = nullptr;
  Panel* w3 = nullptr;
};

TEST_F(TabOrderTest, WithoutATargetTabAndShiftTabSelectTheBottomChild) {
  EXPECT_EQ(press(KEY_SHIFT_TAB), "w1");
  theEvent.target->unselect(&theEvent);
  // w1 is now on top, w3 at the bottom.
  EXPECT_EQ(press(KEY_TAB), "w3");
}

TEST_F(TabOrderTest, NothingIsSelectedWhenTheBottomChildIsHidden) {
  w1->hide();
  EXPECT_EQ(press(KEY_TAB), "none");
}

TEST_F(TabOrderTest, TabCyclesThroughChildrenAndSkipsTheFirstChildAmongSiblings) {
  w3->setTarget(&theEvent);
  // From w3 the search meets w1, the desktop's first child, and climbs to the root.
  const std::vector<std::string> expected = {"desktop", "w1", "w2", "w3", "desktop", "w1"};
  std::vector<std::string> seen;
  // Tab goes down before it goes sideways: from w1 to its child w2, then out to w1's sibling w3.
  // Six presses cover one full round and the start of the next.
  for (size_t i = 0; i < expected.size(); ++i) seen.push_back(press(KEY_TAB));
  EXPECT_EQ(seen, expected);
}

TEST_F(TabOrderTest, TabSkipsHiddenChildren) {
  w1->setTarget(&theEvent);
  w2->hide();
  EXPECT_EQ(press(KEY_TAB), "w3");
}

TEST_F(TabOrderTest, ShiftTabWithATargetAndOtherKeysChangeNothing) {
  w2->setTarget(&theEvent);
  EXPECT_EQ(press(KEY_SHIFT_TAB), "w2");
  EXPECT_EQ(press(KEY_ENTER), "w2");
  EXPECT_EQ(press(KEY_ESC), "w2");
}

TEST_F(TabOrderTest, SelectingRaisesTheParentsFirst) {
  // Puts w3 above w1 first, so the test can tell that selecting w2 raises w1 among the desktop's
  // children as well as w2 inside w1.
  w3->setTarget(&theEvent);
  w2->setTarget(&theEvent);
  EXPECT_EQ(desktop->children->top, w1);
  EXPECT_EQ(w1->children->top, w2);
  EXPECT_EQ(w2->active, 1);
  EXPECT_EQ(w3->active, 0);
}

class LoopTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    p = openTraced("P", desktop, 2, 2, 20, 6);   // client 3..22 x 3..8
    q = openTraced("Q", desktop, 40, 4, 20, 6);  // client 41..60 x 5..10
    log.clear();
  }

  TracedPanel* p = nullptr;
  TracedPanel* q = nullptr;
};

TEST_F(LoopTest, AltXEndsRunBeforeAnyoneReceivesIt) {
  p->setTarget(&theEvent);
  pc::headless::pushKey(0x1E61);  // 'a'
  pc::headless::pushKey(static_cast<uint16_t>(KEY_ALT_X));
  // Stays unread behind Alt-X, which ends run without being dispatched. Just the first key reaches
  // P, logged as 7777, the decimal form of 0x1E61.
  pc::headless::pushKey(0x1E61);
  desktop->children->run(&theEvent);
  EXPECT_EQ(log, Log{"P onKey 7777"});
  EXPECT_EQ(theEvent.code, KEY_ALT_X);
  EXPECT_EQ(pc::bioskey(1), 0x1E61);  // the loop stopped reading after Alt-X
}

TEST_F(LoopTest, RunReturnsAfterOnePassWhenNothingIsVisible) {
  p->hide();
  q->hide();
  pc::headless::pushKey(0x1E61);
  pc::headless::pushKey(0x3062);
  desktop->children->run(&theEvent);
  EXPECT_EQ(pc::bioskey(1), 0x3062);
}

TEST_F(LoopTest, ACodeReadInOnePassIsDispatchedInTheNext) {
  p->setTarget(&theEvent);
  pc::headless::pushKey(static_cast<uint16_t>(KEY_ENTER));
  pass();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(theEvent.code, KEY_ENTER);
  pass();
  // 7181 is 0x1C0D, the Enter key: onKey gets it first, onEnter follows, and the handled code ends
  // as 0.
  EXPECT_EQ(log, (Log{"P onKey 7181", "P onEnter"}));
  EXPECT_EQ(theEvent.code, 0);
}

TEST_F(LoopTest, IdlePassesGoToTheTargetOnly) {
  pass();
  EXPECT_EQ(theEvent.next, 0);  // no target, no idle code
  p->setTarget(&theEvent);
  pass();
  EXPECT_EQ(theEvent.code, EVENT_IDLE);
  pass();
  EXPECT_EQ(p->idleCount, 1);
  EXPECT_EQ(q->idleCount, 0);
}

TEST_F(LoopTest, MovingWithoutAButtonChangesHoverButNotTheTarget) {
  p->setTarget(&theEvent);
  std::vector<Interactor*> hovers;
  for (auto [x, y] : {std::pair{45, 7}, {10, 5}, {70, 20}}) {
    pc::headless::mouseMove(x, y);
    // The first pass updates hover; the second lets a code the move produced be dispatched before
    // the next move.
    pass();
    hovers.push_back(desktop->children->hover);
    pass();
  }
  EXPECT_EQ(hovers, (std::vector<Interactor*>{q, p, nullptr}));
  EXPECT_EQ(theEvent.target, p);
  EXPECT_EQ(p->active, 1);
  EXPECT_EQ(q->active, 0);
}

TEST_F(LoopTest, APressMakesThePanelUnderTheMouseTheRaisedTargetBeforeItIsDispatched) {
  p->setTarget(&theEvent);
  // Leaves p on top, so that q can be on top at the press only if the loop raised it first.
  q->raise();
  p->raise();
  log.clear();
  slowScript("move 45 7\npress left\nrelease left\n");
  passUntilScriptDone();
  EXPECT_EQ(theEvent.target, q);
  EXPECT_TRUE(q->targetAtPress);
  EXPECT_TRUE(q->topAtPress);
  EXPECT_EQ(p->active, 0);
  EXPECT_EQ(q->active, 1);
  // The release over the target counts as Enter.
  EXPECT_EQ(log, (Log{"Q onLeftPress", "Q onEnter"}));
}

// Press and release delivered together, as a terminal read can bring them.
TEST_F(LoopTest, AClickThatEndedBeforeThePollStillSelectsAndReachesTheClickedPanel) {
  struct Case {
    int x, y;
    const char* target;
  } const cases[] = {{45, 7, "Q"}, {10, 5, "P"}, {70, 20, "none"}};
  for (const Case& c : cases) {
    (std::string(c.target) == "P" ? q : p)->setTarget(&theEvent);  // another panel is the target
    pc::headless::mouseMove(c.x, c.y);
    // The move is read and dispatched by itself here, so the log cleared next holds nothing but
    // the click.
    pass();
    pass();
    log.clear();
    pc::headless::mousePress(0);
    pc::headless::mouseRelease(0);
    for (int i = 0; i < 4; ++i) pass();
    const std::string target = theEvent.target == p ? "P" : theEvent.target == q ? "Q" : theEvent.target ? "?" : "none";
    EXPECT_EQ(target, c.target) << c.x << "," << c.y;
    if (theEvent.target) {
      EXPECT_EQ(desktop->children->top, theEvent.target);
      EXPECT_EQ(log, (Log{std::string(c.target) + " onLeftPress", std::string(c.target) + " onEnter"}));
    } else {
      EXPECT_EQ(log, Log{}) << "a click on the desktop reaches no panel";
    }
  }
}

TEST_F(LoopTest, DraggingWithAButtonHeldOntoAnotherPanelMakesItTheTarget) {
  // (30, 5) is in the gap between p, whose frame ends at column 23, and q, whose frame starts at
  // 40, so the drag crosses the bare desktop on its way.
  slowScript("move 10 5\npress left\nmove 30 5\nmove 45 7\n");
  passUntilScriptDone();
  EXPECT_EQ(theEvent.target, q);
  EXPECT_EQ(desktop->children->top, q);
  slowScript("release left\n");
  passUntilScriptDone();
}

TEST_F(LoopTest, AKeyWhileAButtonIsHeldTakesTheTargetAway) {
  slowScript("move 10 5\npress left\n");
  passUntilScriptDone();
  ASSERT_EQ(theEvent.target, p);
  pc::headless::pushKey(0x1E61);
  // bioskey(1) peeks without removing the key, so this runs until a pass has read it, ten passes
  // at most.
  for (int guard = 0; guard < 10 && pc::bioskey(1) != 0; ++guard) pass();
  // A key pass sends the target a leave code, and a leave while a button is down gives the target
  // up.
  EXPECT_EQ(theEvent.target, nullptr);
  EXPECT_EQ(p->active, 0);
  slowScript("release left\n");
  passUntilScriptDone();
}

}  // namespace
}  // namespace test
