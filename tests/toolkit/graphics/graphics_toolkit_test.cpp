/*
 * Starts and ends the whole toolkit in each test, instead of using the shared fixture, to check
 * what toolkitStart sets up and how it fails. Each test first resets the headless platform, which
 * also decides whether a mouse driver exists, because toolkitStart looks for it. Failures that end
 * the program run in a child process, where the exit code and message can be checked.
 */
#include "toolkit/graphics/graphics_toolkit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "tests/support/toolkit/graphics_fixture.h"
#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// Mouse mode 0 leaves the mouse alone, 1 requires it and 2 uses it if present. toolkitStart writes
// driver and mode back, so it gets local copies here.
void start(int16_t mouseMode, int16_t driver = DETECT) {
  int16_t mode = 0;
  toolkitStart(mouseMode, driver, mode, PCSUITE_BGI_DIR, SANS_SERIF_FONT);
}

// Starts the toolkit in a death test's child, whose standard output goes to its
// standard error, where the test can read it.
void startReportingToStderr(int16_t mouseMode, int16_t driver) {
  // Text still buffered would otherwise come out after the switch and break the match, which is
  // anchored at the start of the output.
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  start(mouseMode, driver);
}

TEST(GraphicsToolkit, TheDesktopIsOnePixelShortOfTheScreenAndTheDriverIsWrittenBack) {
  pc::headless::reset();
  // Stale values show that starting clears the event; the address serves just as a non-null
  // target.
  theEvent.code = 7;
  theEvent.target = reinterpret_cast<Interactor*>(&theEvent);
  int16_t driver = DETECT;
  int16_t mode = 0;
  toolkitStart(2, driver, mode, PCSUITE_BGI_DIR, SANS_SERIF_FONT);
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHI);
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(frameOf(desktop), "0,0 639x479");
  EXPECT_EQ(clientOf(desktop), "0,0 639x479");
  EXPECT_EQ(theEvent.code, 0);
  EXPECT_EQ(theEvent.target, nullptr);
  EXPECT_EQ(theMouse.isPresent(), 1);
  EXPECT_EQ(textheight("H"), 16) << "the sans-serif font at size 4";
  toolkitEnd();
  EXPECT_EQ(desktop, nullptr);
  EXPECT_EQ(theMouse.isShown(), 0);
}

TEST(GraphicsToolkit, TheMouseIsInPixels) {
  pc::headless::reset();
  start(2);
  pc::headless::mouseMove(500, 400);
  int16_t x = 0;
  int16_t y = 0;
  theMouse.getState(x, y);
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 400);
  toolkitEnd();
}

TEST(GraphicsToolkit, WithoutAMouseDriverAnOptionalMouseStaysInert) {
  pc::headless::reset({.mouseInstalled = false});
  start(2);
  EXPECT_EQ(theMouse.isPresent(), 0);
  auto* panel = new Panel(0x33, SAVE_UNDER, colorSchemes[7]);
  panel->resize(50, 20);
  panel->insert(desktop, 10, 10);
  panel->setTarget(&theEvent);
  pc::headless::pushKey(KEY_SHIFT_RIGHT);
  // The first poll leaves the key in theEvent.next. It has to be copied to code before the second
  // poll can act on it and move the panel from 10 to 11.
  desktop->children->poll(&theEvent);
  theEvent.code = theEvent.next;
  desktop->children->poll(&theEvent);
  EXPECT_EQ(frameOf(panel), "11,10 56x26") << "the keyboard still works";
  toolkitEnd();
}

TEST(GraphicsToolkit, MouseModeZeroNeverStartsTheMouse) {
  pc::headless::reset();
  start(0);
  EXPECT_EQ(theMouse.isPresent(), 0);
  toolkitEnd();
}

TEST(GraphicsToolkitDeathTest, ARequiredMouseThatIsMissingEndsTheProgram) {
  // The threadsafe style runs the test again from its top in a new process, so the reset below
  // takes effect in the child too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  pc::headless::reset({.mouseInstalled = false});
  EXPECT_EXIT(startReportingToStderr(1, DETECT), ::testing::ExitedWithCode(1), "^Unable to initialize mouse\\.$");
}

TEST(GraphicsToolkitDeathTest, AFailedInitgraphEndsTheProgramWithTheLibraryMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  pc::headless::reset();
  const std::string expected = std::string("^Graphics error: ") + grapherrormsg(grInvalidDriver) + "$";
  EXPECT_EXIT(startReportingToStderr(2, 5), ::testing::ExitedWithCode(1), expected);
}

}  // namespace
}  // namespace test
