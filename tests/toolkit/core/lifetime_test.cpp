// Interactors deleted while the loop still knows them; run under AddressSanitizer,
// any use of a dangling pointer fails the test.
#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "tests/toolkit/core/toolkit_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"

namespace test {
namespace {

// Deletes itself when 'd' is dispatched to it, as a dialog closed by its own button does.
class SelfDeleting : public Panel {
 public:
  SelfDeleting() : Panel(0x11, kPanelFlags, colorSchemes[0]) {}
  void onKey(Event* e) override {
    if (e->code == 0x2064) {
      delete this;
      return;
    }
    Panel::onKey(e);
  }
};

class LifetimeTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    p = open(desktop, 2, 2, 20, 6);   // client 3..22 x 3..8
    q = open(desktop, 40, 4, 20, 6);  // client 41..60 x 5..10
    child = open(p, 1, 1, 8, 2);      // frame 4..13 x 4..7
  }

  void hoverOver(int x, int y) {
    pc::headless::mouseMove(x, y);
    pass();
    pass();
  }

  Panel* p = nullptr;
  Panel* q = nullptr;
  Panel* child = nullptr;
};

TEST_F(LifetimeTest, DeletingTheHoveredInteractorClearsHover) {
  hoverOver(50, 7);
  ASSERT_EQ(desktop->children->hover, q);
  delete q;
  EXPECT_EQ(desktop->children->hover, nullptr);
  hoverOver(10, 3);
  EXPECT_EQ(desktop->children->hover, p);
}

TEST_F(LifetimeTest, DeletingTheTargetClearsIt) {
  q->setTarget(&theEvent);
  delete q;
  EXPECT_EQ(theEvent.target, nullptr);
  pc::headless::pushKey(0x4D36);
  pass();
  pass();
  EXPECT_EQ(theEvent.target, nullptr);
}

TEST_F(LifetimeTest, DeletingAParentClearsReferencesToItsDescendants) {
  hoverOver(6, 5);
  ASSERT_EQ(desktop->children->hover, child);
  child->setTarget(&theEvent);
  delete p;
  EXPECT_EQ(desktop->children->hover, nullptr);
  EXPECT_EQ(theEvent.target, nullptr);
  hoverOver(50, 7);
  EXPECT_EQ(desktop->children->hover, q);
}

TEST_F(LifetimeTest, HoverOfANestedLoopIsClearedToo) {
  pc::headless::mouseMove(6, 5);
  Event dialogEvent;
  p->children->poll(&dialogEvent);
  ASSERT_EQ(p->children->hover, child);
  delete child;
  EXPECT_EQ(p->children->hover, nullptr);
  pc::headless::mouseMove(10, 8);
  p->children->poll(&dialogEvent);
  EXPECT_EQ(p->children->hover, p);
}

TEST_F(LifetimeTest, DeletingTheFirstChildLeavesNoTraceInTheTabOrder) {
  EXPECT_EQ(desktop->children->firstChild, p);
  delete p;
  EXPECT_EQ(desktop->children->firstChild, nullptr);
  Panel* later = open(desktop, 2, 12, 10, 3);
  q->setTarget(&theEvent);
  EXPECT_EQ(desktop->children->nextFocus(q), later);
}

TEST_F(LifetimeTest, AnInteractorMayDeleteItselfWhileTheLoopRuns) {
  const Screen before = screenCells();
  auto* doomed = new SelfDeleting;
  doomed->resize(10, 3);
  doomed->insert(desktop, 30, 15);  // client 31..40 x 16..18
  // Hovered, clicked (so the target), deleted by its key; then the mouse and keys go on.
  slowScript("move 35 17\npress left\nrelease left\ntype d\nmove 50 7\nkey Shift+Right\nkey Alt+X\n");
  desktop->children->run(&theEvent);
  EXPECT_EQ(desktop->children->hover, q);
  EXPECT_EQ(theEvent.target, nullptr);
  for (Interactor* i = desktop->children->bottom; i; i = i->above) EXPECT_NE(i, doomed);
  EXPECT_EQ(screenCells(), before) << describeScreen();
}

}  // namespace
}  // namespace test
