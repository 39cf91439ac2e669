/*
 * Replays mouse scripts against the program without a display and compares the resulting pictures
 * pixel by pixel; the last test then makes the same moves in a real window and in terminals. The
 * scripts are built by appending to one another, so a longer one repeats everything the shorter
 * one did. They park the pointer at (600, 450) before a picture is compared, except where the
 * button is still held. The headless pictures serve as the reference for the live screens.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/display/demo_window.h"

namespace demo_e2e {
namespace {

const std::string kProgram = GBUTTONS_PATH;

// Frames: Exit 31 x 46 at (200, 20); Press 106 x 56 at (150, 125); Close Me 81 x 47 at
// (250, 250) with its close box at (258, 255) to (268, 265).
const std::string kStart = "move 600 450\n";
// The pointer goes back to its starting place, so that only the button can make the picture differ
// from the first one.
const std::string kPressOnce = kStart + "click left 200 150\n" + kStart;
const std::string kPressTwice = kPressOnce + "click left 200 150\n" + kStart;
// x = 151 is on the left border of the button, which starts at 150. From there to (251, 200) the
// pointer moves by (100, 50), and the button must move by the same amount.
const std::string kDragHeld = kStart + "move 151 150\npress left\nmove 200 175\nmove 251 200\n";
const std::string kDragged = kDragHeld + "release left\n" + kStart;
constexpr int kLightGrey = 7;

TEST(Gbuttons, ExitEndsItAtOnce) {
  // Nothing follows the click, since the program is expected to end on it.
  const PictureRun run = runPaced(kProgram, "click left 215 45\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

TEST(Gbuttons, PressTogglesItsLabelAndBack) {
  const PictureRun first = runPaced(kProgram, kStart);
  const PictureRun once = runPaced(kProgram, kPressOnce);
  const PictureRun twice = runPaced(kProgram, kPressTwice);
  // Status 3 means that the script ran out while the program was still waiting for input.
  ASSERT_EQ(first.status, 3);
  EXPECT_NE(once.picture, first.picture) << "\"Press Again\"";
  EXPECT_EQ(twice.picture, first.picture) << firstDifference(twice.picture, first.picture);
}

TEST(Gbuttons, CloseMeIsClosedOnlyByItsCloseBox) {
  const PictureRun first = runPaced(kProgram, kStart);
  // This point is inside the button but outside its close box, so the button must stay.
  const PictureRun chosen = runPaced(kProgram, kStart + "click left 290 285\n" + kStart);
  const PictureRun closed = runPaced(kProgram, kStart + "click left 263 260\n" + kStart);
  EXPECT_EQ(chosen.picture, first.picture) << firstDifference(chosen.picture, first.picture);
  // The bounds are inclusive: 250 to 330 is 81 columns and 250 to 296 is 47 rows, so every pixel
  // has to be desktop.
  EXPECT_EQ(countColour(closed.picture, 250, 250, 330, 296, kLightGrey), 81 * 47) << "only the desktop is left";
}

// While the button is held only a dashed outline moves; the button follows once, on release.
TEST(Gbuttons, DraggingPressByItsBorderMovesAnOutlineThenTheButton) {
  const PictureRun first = runPaced(kProgram, kStart);
  const PictureRun held = runPaced(kProgram, kDragHeld);
  const PictureRun dragged = runPaced(kProgram, kDragged);
  ASSERT_EQ(held.status, 3);
  for (int y = 125; y < 181; ++y)
    for (int x = 150; x < 256; ++x) {
      // The outline starts at (250, 175), and the button reaches to (255, 180), so they share a
      // corner of 6 by 6 pixels.
      if (x >= 250 && y >= 175) continue;  // the corner the outline crosses
      ASSERT_EQ(pixelOf(held.picture, x, y), pixelOf(first.picture, x, y)) << "the button stays, at " << x << "," << y;
    }
  // Exclusive-or with 15 turns the desktop's 7 into 8. The edge is 106 pixels long and at most 6
  // of them lie over the button, so a solid line would count at least 100; the bounds below accept
  // only a broken one.
  const int outline = countColour(held.picture, 250, 175, 355, 175, kLightGrey ^ 15);
  EXPECT_GT(outline, 20) << "the outline's top edge, dashed, by exclusive-or";
  EXPECT_LT(outline, 100);
  // Moved by (100, 50): its old place is desktop again, and nothing else changed.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool atNew = x >= 250 && x < 356 && y >= 175 && y < 231;
      const bool atOld = x >= 150 && x < 256 && y >= 125 && y < 181;
      // The new place is tested first because it overlaps the old one in a 6 by 6 corner, where
      // the moved button must win. Pixel (250, 175) is expected to be what (150, 125) was at the
      // start.
      const uint32_t expected = atNew   ? pixelOf(first.picture, x - 100, y - 50)
                                : atOld ? rgb(kLightGrey)
                                        : pixelOf(first.picture, x, y);
      ASSERT_EQ(pixelOf(dragged.picture, x, y), expected) << x << "," << y;
    }
}

class GbuttonsScreen : public DemoWindowTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(GbuttonsScreen, EveryButtonBehavesAsHeadless) {
  ASSERT_NO_FATAL_FAILURE(start(kProgram, {}, GetParam()));
  // A skip inside start() returns only from start(), so the test has to leave by itself.
  if (IsSkipped()) return;
  const PictureRun first = runPaced(kProgram, asSeen(kStart));
  const PictureRun once = runPaced(kProgram, asSeen(kPressOnce));
  // The live program has had two clicks by the time of the drag, so this script starts with them
  // too.
  const PictureRun held = runPaced(kProgram, asSeen(kPressTwice + kDragHeld));
  const PictureRun dragged = runPaced(kProgram, asSeen(kPressTwice + kDragged));
  const PictureRun closed = runPaced(kProgram, asSeen(kPressTwice + kDragged + "click left 263 260\n" + kStart));
  Picture shown;
  moveTo(600, 450);
  EXPECT_TRUE(waitForPicture(first.picture, shown)) << firstDifference(shown, first.picture);
  click(200, 150);
  moveTo(600, 450);
  EXPECT_TRUE(waitForPicture(once.picture, shown)) << firstDifference(shown, once.picture);
  click(200, 150);
  moveTo(600, 450);
  EXPECT_TRUE(waitForPicture(first.picture, shown)) << firstDifference(shown, first.picture);
  // The same points as in the held-drag script, with the button kept down until the outline has
  // been compared.
  moveTo(151, 150);
  press();
  moveTo(200, 175);
  moveTo(251, 200);
  EXPECT_TRUE(waitForPicture(held.picture, shown)) << firstDifference(shown, held.picture);
  release();
  moveTo(600, 450);
  EXPECT_TRUE(waitForPicture(dragged.picture, shown)) << firstDifference(shown, dragged.picture);
  click(263, 260);
  moveTo(600, 450);
  EXPECT_TRUE(waitForPicture(closed.picture, shown)) << firstDifference(shown, closed.picture);
  // Exit was never moved, so its starting place still holds after the drag and the close.
  click(215, 45);
  EXPECT_EQ(waitForExit(5000), 0);
}

// Runs the whole sequence once for each kind of screen, with the screen's printed name in the
// test's name.
INSTANTIATE_TEST_SUITE_P(WindowAndTerminals, GbuttonsScreen,
                         ::testing::Values(Screen::Window, Screen::Xterm, Screen::Konsole, Screen::Mlterm,
                                           Screen::Kitty),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace demo_e2e
