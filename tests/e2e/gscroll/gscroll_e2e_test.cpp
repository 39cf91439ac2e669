#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/display/demo_window.h"
#include "tests/support/picture/picture_pty.h"

namespace demo_e2e {
namespace {

const std::string kProgram = GSCROLL_PATH;

// The view's frame is 307 x 173 at (75, 75): its close box at (83, 80) to (93, 90);
// the rectangle is centred on (218, 158) in the view area (86, 100) to (350, 216).
// The horizontal thumb's frame starts at (212, 225), the vertical one's at (359, 152).
constexpr int kBlack = 0;
constexpr int kRed = 4;

TEST(Gscroll, WithoutADisplayItReportsTheGraphicsError) {
  const RunResult run = runWithoutDisplay(kProgram);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Graphics error: no graphics display found");
}

TEST(Gscroll, WithoutAMouseDriverTheKeysStillWork) {
  const PictureRun run = runPaced(kProgram, "key Shift+Right\nkey Right\n", {{"VPC_MOUSE", "off"}});
  EXPECT_EQ(run.status, 3);
  ASSERT_FALSE(run.picture.empty());
  EXPECT_EQ(colourBounds(run.picture, 86, 100, 350, 216, kBlack), "135,129 301,187");  // 132 + 33 + 1 = 166 wide
}

TEST(Gscroll, TheCloseBoxEndsTheProgram) {
  const PictureRun run = runPaced(kProgram, "click left 88 88\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

TEST(Gscroll, DraggingTheHorizontalThumbToTheStartCollapsesTheRectangle) {
  const PictureRun run = runPaced(kProgram,
                                  "move 219 232\npress left\nmove 150 232\nmove 10 232\n"
                                  "release left\nmove 500 400\n");
  EXPECT_EQ(run.status, 3);
  ASSERT_FALSE(run.picture.empty());
  EXPECT_EQ(colourBounds(run.picture, 86, 100, 350, 216, kBlack), "218,129 218,187") << "a vertical line";
  EXPECT_EQ(colourBounds(run.picture, 0, 0, 638, 478, kRed), "none") << "no stray exclusive-or pixel";
}

// SGR pixel reports, as a sixel terminal sends them: button 0 left, 32 a motion with it held.
std::string pixelReport(int button, int x, int y, char final) {
  return "\x1b[<" + std::to_string(button) + ';' + std::to_string(x + 1) + ';' + std::to_string(y + 1) + final;
}

// A terminal that reports the pointer only while a button is held: the press on the
// thumb is the first the program hears of the pointer, and it still starts the drag.
TEST(Gscroll, InAPictureTerminalAThumbPressWithNoMotionBeforeItStillDrags) {
  const PictureRun dragged = runPaced(kProgram, "move 219 232\npress left\nmove 150 232\nmove 10 232\nrelease left\n");
  ASSERT_FALSE(dragged.picture.empty());
  PicturePty terminal(kProgram, {.reply = "\x1b[?1016;2$y\x1b[?63;1;2;4;6;9;15;22c", .env = {}});
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.screen().images() > 0; })) << "no first picture";
  for (const std::string& report : {pixelReport(0, 219, 232, 'M'), pixelReport(32, 150, 232, 'M'),
                                    pixelReport(32, 10, 232, 'M'), pixelReport(0, 10, 232, 'm')}) {
    terminal.send(report);
    terminal.settle(20);
  }
  const Picture expected = withoutPointer(dragged.picture, 10, 232);
  Picture shown;
  EXPECT_TRUE(terminal.waitFor([&] {
    shown = withoutPointer(terminal.picture(), 10, 232);
    return shown == expected;
  })) << firstDifference(shown, expected);
}

// A screen, and the picture protocol forced there ("" for what the terminal answers).
struct ShownIn {
  Screen screen;
  const char* graphics;
};

class GscrollScreen : public DemoWindowTest, public ::testing::WithParamInterface<ShownIn> {};

// Each stage's headless script continues the one before; the window goes through the
// same stages and must show the same pictures.
TEST_P(GscrollScreen, ShowsWhatTheHeadlessRunDrawsAndEndsAtTheCloseBox) {
  const std::string rest = "move 500 400\n";
  const std::string keys = rest + "key Right\nkey Right\nkey Shift+Down\nkey Up\n";
  const std::string drag = keys +
                           "move 219 232\npress left\nmove 150 232\n"
                           "move 10 232\nrelease left\n" +
                           rest;
  const Env forced = *GetParam().graphics ? Env{{"VPC_GRAPHICS", GetParam().graphics}} : Env{};
  ASSERT_NO_FATAL_FAILURE(start(kProgram, forced, GetParam().screen));
  if (IsSkipped()) return;
  const PictureRun atStart = runPaced(kProgram, asSeen(rest));
  const PictureRun afterKeys = runPaced(kProgram, asSeen(keys));
  const PictureRun afterDrag = runPaced(kProgram, asSeen(drag));
  ASSERT_FALSE(atStart.picture.empty());
  ASSERT_NE(afterKeys.picture, atStart.picture);
  ASSERT_NE(afterDrag.picture, afterKeys.picture);
  Picture shown;
  moveTo(500, 400);
  EXPECT_TRUE(waitForPicture(atStart.picture, shown)) << firstDifference(shown, atStart.picture);
  for (const char* name : {"Right", "Right", "shift+Down", "Up"}) key(name);
  EXPECT_TRUE(waitForPicture(afterKeys.picture, shown)) << firstDifference(shown, afterKeys.picture);
  moveTo(219, 232);
  press();
  moveTo(150, 232);
  moveTo(10, 232);
  release();
  moveTo(500, 400);
  EXPECT_TRUE(waitForPicture(afterDrag.picture, shown)) << firstDifference(shown, afterDrag.picture);
  EXPECT_EQ(waitForExit(0), -1) << "still running";
  click(88, 88);
  // A terminal that reports only cells gives the program their centres: with konsole's
  // rows of 17 pixels none lies in the close box, and Alt-X ends the program instead.
  const bool inCloseBox = pointerX() >= 83 && pointerX() <= 93 && pointerY() >= 80 && pointerY() <= 90;
  if (!inCloseBox) key("alt+x");
  EXPECT_EQ(waitForExit(5000), 0);
  if (GetParam().screen == Screen::Window) {
    EXPECT_EQ(output(), "");
  }
}

// In an xterm showing the picture, the pointer rests on the horizontal thumb while
// gscroll starts: the press is the first pointer report it gets, and still drags.
TEST_F(DemoWindowTest, InAnXtermAThumbPressWithNoMotionBeforeItStillDrags) {
  const PictureRun dragged = runPaced(kProgram, "move 219 232\npress left\nmove 150 232\nmove 10 232\nrelease left\n");
  ASSERT_FALSE(dragged.picture.empty());
  restPointerAt(219, 232);
  ASSERT_NO_FATAL_FAILURE(start(kProgram, {}, Screen::Xterm));
  if (IsSkipped()) return;
  press();
  moveTo(150, 232);
  moveTo(10, 232);
  release();
  Picture shown;
  EXPECT_TRUE(waitForPicture(dragged.picture, shown)) << firstDifference(shown, dragged.picture);
}

// Konsole answers as a kitty terminal; it shows sixel pictures too.
INSTANTIATE_TEST_SUITE_P(WindowAndTerminals, GscrollScreen,
                         ::testing::Values(ShownIn{Screen::Window, ""}, ShownIn{Screen::Xterm, ""},
                                           ShownIn{Screen::Konsole, ""}, ShownIn{Screen::Konsole, "sixel"},
                                           ShownIn{Screen::Mlterm, ""}, ShownIn{Screen::Kitty, ""}),
                         [](const ::testing::TestParamInfo<ShownIn>& info) {
                           std::ostringstream name;
                           name << info.param.screen << (*info.param.graphics ? "Sixel" : "");
                           return name.str();
                         });

}  // namespace
}  // namespace demo_e2e
