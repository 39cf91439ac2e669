/*
 * Checks starting, running and ending the toolkit with and without a mouse driver. Each test picks
 * a mouse mode, starts on a reset headless machine, and opens panels if it needs them. Keys are
 * queued before the run, because the run returns only when the loop ends; a key still waiting
 * afterwards shows how far the loop read. The case that ends the whole program runs in a child
 * process.
 */
#include "toolkit/core/toolkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/bios_keyboard.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"
#include "tests/support/text/video_text.h"
#include "tests/toolkit/core/toolkit_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

class StartUpTest : public ::testing::Test {
 protected:
  void TearDown() override { toolkitEnd(); }

  void start(int16_t mouseMode, bool driver) {
    // theMouse outlives each machine, so it is hidden before the machine beneath it is replaced.
    theMouse.hide();
    pc::headless::reset({.mouseInstalled = driver});
    toolkitStart(mouseMode, colorSchemes[1]);
  }

  Panel* openPanel(int16_t x, int16_t y) {
    auto* panel = new Panel(0x11, kPanelFlags, colorSchemes[2]);
    panel->resize(20, 5);
    panel->insert(desktop, x, y);
    return panel;
  }
};

TEST_F(StartUpTest, MouseModeZeroNeverResetsTheMouse) {
  start(0, true);
  EXPECT_EQ(theMouse.isShown(), 0);
  EXPECT_FALSE(pc::Machine::get().mouse().cursorShown());
  // The driver is there and the button goes down, yet in mode 0 no event may be reported.
  pc::headless::mousePress(0);
  int16_t x = 0, y = 0;
  EXPECT_EQ(theMouse.getEvent(x, y), MOUSE_NONE);
}

TEST_F(StartUpTest, MouseModesOneAndTwoUseAMouseThatIsThere) {
  for (int16_t mode : {1, 2, 7}) {
    start(mode, true);
    EXPECT_EQ(theMouse.isPresent(), 1) << mode;
    EXPECT_EQ(theMouse.isShown(), 1) << mode;
    EXPECT_TRUE(pc::Machine::get().mouse().cursorShown()) << mode;
    // TearDown calls this once more after the loop, so ending twice in a row has to work.
    toolkitEnd();
    EXPECT_EQ(theMouse.isShown(), 0) << mode;
  }
}

TEST_F(StartUpTest, StartUpClearsTheEventRecordAndMakesAnUndrawnDesktop) {
  // Every field starts out nonzero, so a field that is not cleared is noticed. The target is not a
  // real Interactor, and start-up must overwrite it without following it.
  theEvent = Event{reinterpret_cast<Interactor*>(&theEvent), 1, 2, 3, 4};
  start(2, true);
  EXPECT_EQ(theEvent.target, nullptr);
  EXPECT_EQ(theEvent.code | theEvent.next | theEvent.x | theEvent.y, 0);
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(frameOf(desktop), "0,0 80x25");
  EXPECT_FALSE(desktop->visible);
  EXPECT_EQ(desktop->detached, 1);
  EXPECT_EQ(charAt(0, 0), 0x20);
  EXPECT_EQ(attrAt(0, 0), 0x07);  // nothing drawn: the screen DOS left
}

TEST_F(StartUpTest, WithoutADriverModeTwoRunsFromTheKeyboard) {
  start(2, false);
  EXPECT_EQ(theMouse.isPresent(), 0);
  Panel* a = openPanel(2, 2);
  openPanel(40, 2);
  // Esc closes the last panel, the target; Tab without a target selects the bottom one.
  for (uint16_t key : {0x011B, 0x0F09, 0x4D36, 0x5032, 0x2D00}) pc::headless::pushKey(key);
  // The shifted right and down arrows, 0x4D36 and 0x5032, move the target by one cell each, from
  // 2,2 to 3,3. Alt+X, 0x2D00, then ends the loop.
  toolkitRun();
  EXPECT_EQ(theEvent.target, a);
  EXPECT_EQ(frameOf(a), "3,3 22x7");
}

// Runs in a child process: the message is read from the screen when the program exits.
void startRequiringAMissingMouse() {
  theMouse.hide();
  pc::headless::reset({.mouseInstalled = false});
  // Registered before the start, which exits the process. The report goes to stderr, where
  // EXPECT_EXIT looks for its pattern.
  std::atexit([] {
    bool restBlank = true;
    // The message fills cells 0 to 26, so everything from cell 27 on must be blank.
    for (int cell = 27; cell < 80 * 25; ++cell) restBlank = restBlank && charAt(cell % 80, cell / 80) == 0x20;
    std::fprintf(stderr, "[%s] %s %02X %02X\n", rowText(0, 0, 30).c_str(), restBlank ? "blank" : "garbled",
                 attrAt(0, 0), attrAt(79, 24));
  });
  toolkitStart(1, colorSchemes[2]);
}

TEST(StartUpDeathTest, ARequiredMouseThatIsMissingEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startRequiringAMissingMouse(), ::testing::ExitedWithCode(1),
              "\\[Unable to initialize mouse\\.   \\] blank 40 40");
}

TEST_F(StartUpTest, RunWithNothingInsertedReturnsAfterOnePass) {
  start(2, true);
  pc::headless::pushKey(0x1E61);
  pc::headless::pushKey(0x3062);
  toolkitRun();
  // bioskey(1) looks at the next key without removing it. The single pass took 0x1E61, so 0x3062
  // is still waiting.
  EXPECT_EQ(pc::bioskey(1), 0x3062);
}

TEST_F(StartUpTest, RunStartsWithTheLastInsertedPanelAsTarget) {
  start(2, true);
  openPanel(2, 2);
  Panel* last = openPanel(40, 2);
  pc::headless::pushKey(0x2D00);
  toolkitRun();
  EXPECT_EQ(theEvent.target, last);
  EXPECT_EQ(last->active, 1);
  // 0xC9 is the double corner of an active frame, so the target was also highlighted.
  EXPECT_EQ(charAt(40, 2), 0xC9);
}

TEST_F(StartUpTest, RunEndsWhenTheLastVisiblePanelCloses) {
  start(2, true);
  openPanel(2, 2);
  // Esc closes the only panel, and the key after it must stay unread.
  pc::headless::pushKey(0x011B);
  pc::headless::pushKey(0x1E61);
  toolkitRun();
  EXPECT_EQ(pc::bioskey(1), 0x1E61);
}

TEST_F(StartUpTest, EndDeletesEverythingAndLeavesTheScreenAsItWas) {
  start(2, true);
  desktop->window->clear(0xB0, 0);
  // Taken with the desktop shaded but no panel open: ending must remove the panels and leave the
  // shade.
  const Screen shaded = screenCells();
  openPanel(2, 2);
  openPanel(10, 4);
  toolkitEnd();
  EXPECT_EQ(desktop, nullptr);
  EXPECT_EQ(theMouse.isShown(), 0);
  EXPECT_EQ(screenCells(), shaded);
}

}  // namespace
}  // namespace test
