/*
 * Drives the gmenus program with scripted clicks and keys and checks its exit status, its output
 * and single pixels of the picture it leaves. The headless tests hand a whole script to runPaced;
 * status 3 there means that the script ran out while the program was still running. The windowed
 * tests send the same clicks on a virtual display and wait for the headless picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/display/demo_window.h"

namespace demo_e2e {
namespace {

const std::string kProgram = GMENUS_PATH;

// The bar entries "File", "Edit" and "Panic" lie on y 19 to 39; Panic's pull-down
// opens below its entry with "Panic" and "Don't Panic" on y 59 to 79 and 80 to 100.
const std::string kOpenPanic = "click left 160 28\n";
// Builds on kOpenPanic, because the entry can be hit once the pull-down is open; y 68 lies inside
// 59 to 79, and 88 below inside 80 to 100.
const std::string kChoosePanic = kOpenPanic + "click left 170 68\n";
const std::string kChooseDontPanic = kOpenPanic + "click left 170 88\n";
constexpr int kLightGrey = 7;
constexpr int kLightCyan = 11;
constexpr int kDarkGrey = 8;

// The action box's frame, a raised bevel, starts at (300, 100); its right edge is
// the first dark grey pixel along its top row but one.
int boxRight(const Picture& picture) {
  // Starts one pixel inside the left edge and gives -1 when the row holds no dark grey.
  for (int x = 301; x < kWidth; ++x)
    if (pixelOf(picture, x, 101) == rgb(kDarkGrey)) return x;
  return -1;
}

TEST(Gmenus, ChoosingDontPanicShowsItsActionBox) {
  const PictureRun opened = runPaced(kProgram, kOpenPanic);
  const PictureRun dontPanic = runPaced(kProgram, kChooseDontPanic);
  const PictureRun panic = runPaced(kProgram, kChoosePanic);
  ASSERT_EQ(dontPanic.status, 3);
  ASSERT_FALSE(dontPanic.picture.empty());
  // (150, 92) lies at the height of the second entry, so it tells an open pull-down from the light
  // grey behind it.
  EXPECT_NE(pixelOf(opened.picture, 150, 92), rgb(kLightGrey)) << "the pull-down is open";
  EXPECT_EQ(pixelOf(dontPanic.picture, 150, 92), rgb(kLightGrey)) << "and closed again";
  EXPECT_EQ(pixelOf(dontPanic.picture, 300, 100), rgb(kLightCyan)) << "the box at (300, 100)";
  EXPECT_EQ(pixelOf(panic.picture, 300, 100), rgb(kLightCyan));
  // The longer title has six more characters, which must widen the box by more than 30 pixels.
  EXPECT_GT(boxRight(dontPanic.picture), boxRight(panic.picture) + 30)
      << "as wide as \"Don't Panic Action\", not \"Panic Action\"";
}

TEST(Gmenus, ExitEndsTheProgram) {
  const PictureRun run = runPaced(kProgram, "click left 15 28\nkey Up\nkey Enter\n");
  // Status 0, not 3: the program ended by itself before the script ran out.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

TEST(Gmenus, WithoutAMouseDriverItLeavesGraphicsAndSaysSo) {
  const PictureRun run = runPaced(kProgram, "", {{"VPC_MOUSE", "off"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Unable to initialize mouse.");
}

TEST(Gmenus, WithoutADisplayItReportsTheGraphicsError) {
  const RunResult run = runWithoutDisplay(kProgram);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Graphics error: no graphics display found");
}

class GmenusWindow : public DemoWindowTest {};
class GmenusScreen : public DemoWindowTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(GmenusScreen, ChoosingDontPanicShowsTheHeadlessPicture) {
  ASSERT_NO_FATAL_FAILURE(start(kProgram, {}, GetParam()));
  // A skip inside start() returns from start() alone, so the test has to leave by itself.
  if (IsSkipped()) return;
  const PictureRun opened = runPaced(kProgram, asSeen(kOpenPanic));
  const PictureRun chosen = runPaced(kProgram, asSeen(kChooseDontPanic));
  Picture shown;
  click(160, 28);
  EXPECT_TRUE(waitForPicture(opened.picture, shown)) << firstDifference(shown, opened.picture);
  click(170, 88);
  EXPECT_TRUE(waitForPicture(chosen.picture, shown)) << firstDifference(shown, chosen.picture);
  key("alt+x");
  EXPECT_EQ(waitForExit(5000), 0);
}

TEST_F(GmenusWindow, WithoutAMouseDriverTheWindowClosesWithTheMessage) {
  const RunResult run = runOnDisplay(kProgram, {{"VPC_MOUSE", "off"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Unable to initialize mouse.");
}

INSTANTIATE_TEST_SUITE_P(WindowAndTerminals, GmenusScreen,
                         ::testing::Values(Screen::Window, Screen::Xterm, Screen::Konsole, Screen::Mlterm,
                                           Screen::Kitty),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace demo_e2e
