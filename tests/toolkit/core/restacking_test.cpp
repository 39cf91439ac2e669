/*
 * Checks how siblings are restacked when one is raised, detached or hidden, both by the swaps
 * logged and by the resulting screen. Four named panels are opened from a fixed layout, and the
 * log is cleared so that it holds just the swaps of the operation under test. The screen is then
 * compared with one where the same panels are opened afresh in the expected order, bottom first.
 * Names are single letters, which lets an order be written as a string such as "BCDA".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/core/toolkit_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

using Log = std::vector<std::string>;

struct Placement {
  const char* name;
  int16_t x, y, w, h;
};

// A, B and C overlap in a chain, each covering the one before; D stands apart.
constexpr Placement kLayout[] = {
    {"A", 2, 2, 20, 8},
    {"B", 8, 5, 20, 8},
    {"C", 14, 8, 20, 8},
    {"D", 50, 14, 12, 5},
};

const Placement& placement(const std::string& name) {
  for (const Placement& p : kLayout)
    if (name == p.name) return p;
  // An unknown name falls back to A's placement instead of failing.
  return kLayout[0];
}

class RestackingTest : public ToolkitTest {
 protected:
  TracedPanel* openNamed(const std::string& name) {
    const Placement& p = placement(name);
    TracedPanel* panel = openTraced(name, desktop, p.x, p.y, p.w, p.h);
    panel->window->putChars(0, 0, p.name);
    return panel;
  }

  void openAll() {
    for (const Placement& p : kLayout) panels.push_back(openNamed(p.name));
    log.clear();
  }

  TracedPanel* panel(const std::string& name) {
    for (TracedPanel* p : panels)
      if (p->name == name) return p;
    return nullptr;
  }

  // Bottom to top.
  std::string stackOrder() {
    std::string order;
    // The cast holds as long as each direct child of the desktop is a TracedPanel; a plain Panel
    // may be opened inside one of them, but not beside them.
    for (Interactor* i = desktop->children->bottom; i; i = i->above) order += static_cast<TracedPanel*>(i)->name;
    return order;
  }

  // The screen that drawing the panels freshly in this order (bottom first) gives.
  Screen freshDrawing(const std::string& order) {
    // This deletes the panels that 'panels' points to, and the new ones are not added to it, so
    // panel() must not be used afterwards.
    toolkitEnd();
    ToolkitTest::SetUp();
    for (char name : order) openNamed(std::string(1, name));
    return screenCells();
  }

  std::vector<TracedPanel*> panels;
};

TEST_F(RestackingTest, RaisingAnUncoveredPanelOnlyRelinksIt) {
  openAll();
  const Screen before = screenCells();
  panel("D")->raise();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(stackOrder(), "ABCD");
  panel("C")->raise();  // D does not cover C: C is only relinked
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(stackOrder(), "ABDC");
  EXPECT_EQ(screenCells(), before);
}

// Each panel keeps the cells it covers, so the swaps must be undone from the top down and redone
// from the bottom up. D overlaps none of the others and stays out of the log.
TEST_F(RestackingTest, RaisingACoveredPanelHidesFrontToBackAndShowsBackToFront) {
  openAll();
  panel("A")->raise();
  EXPECT_EQ(log, (Log{"C hide", "B hide", "A hide", "B show", "C show", "A show"}));
  EXPECT_EQ(stackOrder(), "BCDA");
  // The screen is copied first, because freshDrawing replaces it.
  const Screen raised = screenCells();
  EXPECT_EQ(raised, freshDrawing("BCDA")) << describeScreen();
}

// A lies below B, and D does not touch it, so C alone has to make way.
TEST_F(RestackingTest, RaisingThePanelInTheMiddleTouchesOnlyWhatCoversIt) {
  openAll();
  panel("B")->raise();
  EXPECT_EQ(log, (Log{"C hide", "B hide", "C show", "B show"}));
  const Screen raised = screenCells();
  EXPECT_EQ(raised, freshDrawing("ACDB")) << describeScreen();
}

TEST_F(RestackingTest, RemovingAnUncoveredPanelOnlyHidesIt) {
  openAll();
  TracedPanel* c = panel("C");
  c->detach();
  EXPECT_EQ(log, Log{"C hide"});
  EXPECT_EQ(stackOrder(), "ABD");
  EXPECT_EQ(c->parent, nullptr);
  EXPECT_EQ(c->above, nullptr);
  EXPECT_EQ(c->below, nullptr);
  const Screen removed = screenCells();
  // Detaching leaves the panel alive with its links cleared, so the test has to delete it.
  delete c;
  EXPECT_EQ(removed, freshDrawing("ABD")) << describeScreen();
}

TEST_F(RestackingTest, RemovingACoveredPanelReshowsExactlyTheCoveringOnes) {
  openAll();
  TracedPanel* a = panel("A");
  a->detach();
  EXPECT_EQ(log, (Log{"C hide", "B hide", "A hide", "B show", "C show"}));
  EXPECT_EQ(stackOrder(), "BCD");
  const Screen removed = screenCells();
  delete a;
  EXPECT_EQ(removed, freshDrawing("BCD")) << describeScreen();
}

TEST_F(RestackingTest, RemovingTheOnlyChildEmptiesTheList) {
  TracedPanel* a = openNamed("A");
  a->detach();
  EXPECT_EQ(desktop->children->top, nullptr);
  EXPECT_EQ(desktop->children->bottom, nullptr);
  delete a;
  EXPECT_EQ(screenCells(), freshDrawing("")) << describeScreen();
}

// C would cover A if it were visible; being hidden, it must be neither swapped nor made visible.
TEST_F(RestackingTest, HiddenPanelsAreNotReshownByARaise) {
  openAll();
  panel("C")->hide();
  log.clear();
  panel("A")->raise();
  EXPECT_EQ(log, (Log{"B hide", "A hide", "B show", "A show"}));
  EXPECT_FALSE(panel("C")->visible);
}

TEST_F(RestackingTest, DeletingTheDesktopRestoresTheScreenUnderEveryPanel) {
  const Screen empty = screenCells();
  openAll();
  panel("B")->raise();
  open(panel("A"), 1, 1, 8, 3);
  toolkitEnd();
  EXPECT_EQ(screenCells(), empty) << describeScreen();
  // Starts the toolkit again so that TearDown has one to end.
  ToolkitTest::SetUp();
}

}  // namespace
}  // namespace test
