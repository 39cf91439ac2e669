/*
 * Runs the picture back end on a fake terminal port whose clock the tests set, and compares what a
 * terminal would show with what the machine holds. A test draws with the graphics calls,
 * presentNow sends the frame, shown decodes the bytes written since its last call, and expected
 * builds the same picture from the framebuffer, the cursor and the palette. The decoder screen_
 * and the count fed_ belong together: a test that replaces the screen also chooses where in the
 * output it starts. The main suite runs once for sixel and once for kitty.
 */
#include "platform/picture/graphics_terminal_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/picture/kitty_encoder.h"
#include "tests/support/fakes/fake_terminal_port.h"
#include "tests/support/picture/picture_screen.h"
#include "tests/support/terminal/vterm_screen.h"
#include "toolkit/graphics/cursor_shapes.h"

namespace pc {
namespace {

using Picture = std::vector<uint32_t>;
constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 13;

// A terminal of columns x rows cells of 6 x 13 pixels.
struct Terminal {
  int columns;
  int rows;
  int pixelWidth() const { return columns * kCellWidth; }
  int pixelHeight() const { return rows * kCellHeight; }
};
constexpr Terminal kScaleOne{120, 40};  // 720 x 520: 640 x 480 above the last row
// Less the last row the terminal has 1440 x 1027 pixels; three times the picture would need 1920 x
// 1440, so twice is the largest whole step.
constexpr Terminal kScaleTwo{240, 80};  // 1440 x 1040: 1280 x 960
constexpr Terminal kTooSmall{80, 24};   // 480 x 312: shrunk to 392 x 294

std::string protocolName(const ::testing::TestParamInfo<PictureProtocol>& info) {
  return info.param == PictureProtocol::Sixel ? "Sixel" : "Kitty";
}

// Sets shape, position and visibility through driver functions 9, 4 and 1, as a program would.
// Repeated calls are fine, since a show beyond 0 does not count.
void showCursor(const CursorShape& shape, int x, int y) {
  // Function 9 takes both masks as one block: 16 words of screen mask, then 16 of cursor mask.
  uint16_t masks[32];
  std::copy(shape.screenMask, shape.screenMask + 16, masks);
  std::copy(shape.cursorMask, shape.cursorMask + 16, masks + 16);
  MouseRegisters regs;
  regs.ax = 9;
  regs.bx = static_cast<uint16_t>(shape.hotX);
  regs.cx = static_cast<uint16_t>(shape.hotY);
  regs.esdx = masks;
  mouseInterrupt(regs);
  regs = {};
  regs.ax = 4;
  regs.cx = static_cast<uint16_t>(x);
  regs.dx = static_cast<uint16_t>(y);
  mouseInterrupt(regs);
  regs = {};
  regs.ax = 1;
  mouseInterrupt(regs);
}

class GraphicsTerminalBackendTest : public ::testing::TestWithParam<PictureProtocol> {
 protected:
  // The machine outlives the fixture, so graphics mode is left here before the next test.
  void TearDown() override { closegraph(); }

  // Installs a new machine on a fake terminal of the given size and enters graphics mode. Without
  // an encoder from the test, the back end has to supply one for the protocol.
  Machine& start(const Terminal& terminal = kScaleOne, bool pixelPointer = true,
                 std::unique_ptr<PictureEncoder> encoder = nullptr) {
    auto port = std::make_unique<test::FakeTerminalPort>();
    // The port moves into the back end below; this plain pointer is good only as long as that back
    // end lives.
    port_ = port.get();
    port_->setSize(terminal.columns, terminal.rows, terminal.pixelWidth(), terminal.pixelHeight());
    PictureSupport support;
    support.protocol = GetParam();
    support.pixelPointer = pixelPointer;
    screen_ =
        std::make_unique<test::PictureScreen>(terminal.pixelWidth(), terminal.pixelHeight(), kCellWidth, kCellHeight);
    Machine& machine = Machine::install(std::make_unique<GraphicsTerminalBackend>(
                                            std::move(port), TerminalCapabilities::ansi(), support, std::move(encoder)),
                                        {});
    // Taken before initgraph, so a test can see whether anything was written ahead of graphics
    // mode.
    textOutput_ = port_->output();
    int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    // Not ASSERT_EQ, which returns without a value and so cannot stand in a function that returns
    // a Machine.
    EXPECT_EQ(graphresult(), grOk);
    return machine;
  }

  // Lets the frame interval pass, polls and waits a moment: the latest frame goes out.
  void presentNow(Machine& machine) {
    // A whole interval passes, so a gathered frame is due at the poll; the short wait then sends a
    // change that the poll only noticed.
    port_->setNow(port_->nowMs() + GraphicsTerminalBackend::kFrameIntervalMs);
    machine.serviceInput();
    machine.pumpInput(1);
  }

  // What the terminal shows, the top-left width x height pixels.
  Picture shown(int width = kWidth, int height = kHeight) {
    // Decodes only the bytes not yet fed, as the screen keeps the picture built by the earlier
    // ones. A second call with no new output gives the same picture.
    screen_->feed(std::string_view(port_->output()).substr(fed_));
    fed_ = port_->output().size();
    EXPECT_EQ(screen_->error(), "");
    return screen_->picture(width, height);
  }

  // The framebuffer with the cursor drawn in, as width x height picture pixels.
  static Picture expected(Machine& machine, int width = kWidth, int height = kHeight) {
    const GraphicsScreen screen = machine.graphicsScreen();
    const PixelRect cursor = screen.cursor.area();
    Picture picture;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Integer division picks the source pixel: at 1280 across, picture pixels 2 and 3 both
        // come from column 1; at 392 across, pixel 199 comes from column 324.
        const int sx = x * kWidth / width, sy = y * kHeight / height;
        uint8_t colour = screen.framebuffer->pixel(sx, sy);
        // The cursor is mixed in here because the framebuffer never holds it.
        if (cursor.contains(sx, sy)) colour = screen.cursor.composite(sx, sy, colour);
        picture.push_back(kGraphicsPalette[colour]);
      }
    return picture;
  }

  // The first bar covers the whole screen, so the scene does not depend on earlier drawing. The
  // diagonal then crosses every row of the framebuffer.
  static void drawScene() {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, BLUE);
    bar(75, 75, 382, 248);
    setcolor(YELLOW);
    rectangle(86, 100, 350, 216);
    line(0, 479, 639, 0);
    outtextxy(100, 300, "Sixel and kitty");
  }

  // Owned by the installed machine's back end, not by the fixture.
  test::FakeTerminalPort* port_ = nullptr;
  std::unique_ptr<test::PictureScreen> screen_;
  std::string textOutput_;
  // How many bytes of the port's output screen_ has decoded. It goes back to 0 with a new port,
  // and to the output's size when a new screen is to see only what follows.
  size_t fed_ = 0;
};

TEST_P(GraphicsTerminalBackendTest, ShowsEachStageWithTheCursorDrawnIn) {
  Machine& machine = start();
  EXPECT_EQ(textOutput_, "") << "the terminal is left alone until graphics mode";
  presentNow(machine);
  EXPECT_EQ(shown(), expected(machine)) << "black at first";
  drawScene();
  presentNow(machine);
  EXPECT_EQ(shown(), expected(machine));
  const Framebuffer& framebuffer = machine.framebuffer();
  // A copy, since the framebuffer is a live reference and would otherwise be compared with itself
  // after the cursor has moved.
  const std::vector<uint8_t> drawn(framebuffer.pixels(), framebuffer.pixels() + kWidth * kHeight);
  // The second stop is 10 pixels from the first, less than a shape's 16, so old and new places lie
  // close together. The last two are opposite corners, where a shape can run over the edge.
  const struct {
    const CursorShape& shape;
    int x, y;
  } stops[] = {{ArrowCursor, 100, 100}, {HandCursor, 110, 100}, {LeftRightCursor, 0, 0}, {UpDownCursor, 639, 479}};
  for (const auto& stop : stops) {
    SCOPED_TRACE(std::to_string(stop.x) + "," + std::to_string(stop.y));
    showCursor(stop.shape, stop.x, stop.y);
    presentNow(machine);
    EXPECT_EQ(shown(), expected(machine));
  }
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), framebuffer.pixels())) << "the cursor is never drawn into it";
  setfillstyle(SOLID_FILL, RED);
  bar(300, 200, 340, 260);
  presentNow(machine);
  EXPECT_EQ(shown(), expected(machine)) << "a change under the cursor";
}

TEST_P(GraphicsTerminalBackendTest, FitsThePictureByWholeStepsOrShrinksItWithANotice) {
  const struct {
    Terminal terminal;
    int width, height;
  } cases[] = {{kScaleOne, 640, 480}, {kScaleTwo, 1280, 960}, {kTooSmall, 392, 294}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.terminal.columns) + " x " + std::to_string(c.terminal.rows));
    Machine& machine = start(c.terminal);
    drawScene();
    showCursor(ArrowCursor, 320, 240);
    presentNow(machine);
    EXPECT_EQ(shown(c.width, c.height), expected(machine, c.width, c.height));
    // Asks for one row and one column more than the picture and looks at the last pixel, the one
    // diagonally past its corner.
    EXPECT_EQ(shown(c.width + 1, c.height + 1)[(c.height + 1) * (c.width + 1) - 1], 0u) << "nothing beyond";
    // The same output goes to a text terminal, since the notice is written as characters on the
    // last row.
    test::VtermScreen text(c.terminal.columns, c.terminal.rows);
    text.write(port_->output());
    const bool notice = text.trimmedRow(c.terminal.rows - 1).find("enlarge the terminal") != std::string::npos;
    // Only the shrunk picture, 392 across, brings the notice.
    EXPECT_EQ(notice, c.width < 640);
    closegraph();
    // The next start makes a new port with empty output, so the old count would point past its
    // end.
    fed_ = 0;
  }
}

TEST_P(GraphicsTerminalBackendTest, SendsOnlyTheCellsThatChanged) {
  Machine& machine = start();
  drawScene();
  presentNow(machine);
  // Called to decode the full first frame, so that lastArea below tells of the one-pixel change
  // alone.
  shown();
  putpixel(100, 100, RED);
  presentNow(machine);
  EXPECT_EQ(shown(), expected(machine));
  // Cell 16 of row 7: pixels 96 to 101 across, 91 to 103 down; kitty's grid square 96 to 103.
  const test::PictureScreen::Area area = screen_->lastArea();
  // Left and top are inclusive and the sums exclusive, so these four checks say the area holds
  // pixel (100, 100).
  EXPECT_LE(area.left, 100);
  EXPECT_GE(area.left + area.width, 101);
  EXPECT_LE(area.top, 100);
  EXPECT_GE(area.top + area.height, 101);
  EXPECT_LE(area.width, 8) << "one cell (sixel) or one grid square (kitty) across";
  // Sixel images end where a band and a cell row end together (six rows of 13); kitty's
  // are as high as the tracker's blocks.
  EXPECT_LE(area.height, GetParam() == PictureProtocol::Sixel ? 78 : PictureTracker::kBlockHeight);
  const size_t before = port_->output().size();
  presentNow(machine);
  EXPECT_EQ(port_->output().size(), before) << "nothing changed, nothing sent";
}

// A program drawing between polls shows a frame once changes have gathered for an
// interval; one that waits shows it at once.
TEST_P(GraphicsTerminalBackendTest, FramesGatherForAnIntervalAtPollsAndGoOutAtWaits) {
  constexpr int kInterval = GraphicsTerminalBackend::kFrameIntervalMs;
  Machine& machine = start();
  // Sends and decodes the first frame, so that the interval is measured from a screen that is up
  // to date at t.
  presentNow(machine);
  shown();
  const int64_t t = port_->nowMs();
  const int imagesBefore = screen_->images();
  putpixel(10, 10, RED);
  machine.serviceInput();
  // One millisecond short of the interval: the first change, noticed at t, is not due yet, and the
  // second joins it.
  port_->setNow(t + kInterval - 1);
  putpixel(600, 400, GREEN);
  machine.serviceInput();
  shown();
  EXPECT_EQ(screen_->images(), imagesBefore) << "polls within the interval send nothing";
  port_->setNow(t + kInterval);
  machine.serviceInput();
  EXPECT_EQ(shown(), expected(machine)) << "both changes in the frame after the interval";
  putpixel(300, 300, YELLOW);
  machine.serviceInput();
  shown();
  // Counted after the poll, so a higher count below can come only from the wait.
  const int images = screen_->images();
  machine.pumpInput(100);
  EXPECT_EQ(shown(), expected(machine)) << "a wait right after a frame sends the next one";
  EXPECT_GT(screen_->images(), images);
  EXPECT_EQ(port_->nowMs(), t + kInterval + 100) << "and goes on waiting for input";
  putpixel(20, 20, CYAN);
  machine.serviceInput();
  // Input has to be queued beforehand, as nothing else would end a wait without a time-out.
  port_->arrive(t + 5000, "x");
  machine.pumpInput(Backend::kNoTimeout);
  EXPECT_EQ(shown(), expected(machine)) << "a wait without a time-out sends the frame first";
  EXPECT_EQ(port_->nowMs(), t + 5000) << "and waits until input comes";
}

TEST_P(GraphicsTerminalBackendTest, APointerReportMovesTheDriverToThePixelUnderIt) {
  // Reports count from 1, so 101;51 is pixel (100, 50), and at twice the size 201;101 is halved to
  // the same place. 1440;1040 lies beyond the 1280 x 960 picture and is held at its last pixel. A
  // cell report gives the middle of the cell: 10 * 6 + 3 = 63 and 4 * 13 + 6 = 58. On the shrunk
  // picture (199, 149) becomes (324, 243).
  const struct {
    Terminal terminal;
    bool pixelPointer;
    const char* report;
    int x, y;
  } cases[] = {
      {kScaleOne, true, "\x1b[<35;101;51M", 100, 50},
      {kScaleTwo, true, "\x1b[<35;201;101M", 100, 50},
      {kScaleTwo, true, "\x1b[<35;1440;1040M", 639, 479},
      {kScaleOne, false, "\x1b[<35;11;5M", 63, 58},  // the centre of cell (10, 4)
      {kTooSmall, true, "\x1b[<35;200;150M", 199 * 640 / 392, 149 * 480 / 294},
  };
  for (const auto& c : cases) {
    // Skips the escape byte, which would garble the printed trace.
    SCOPED_TRACE(c.report + 1);
    Machine& machine = start(c.terminal, c.pixelPointer);
    presentNow(machine);
    port_->arrive(port_->nowMs(), c.report);
    machine.serviceInput();
    EXPECT_EQ(machine.mouse().x(), c.x);
    EXPECT_EQ(machine.mouse().y(), c.y);
    closegraph();
  }
}

TEST_P(GraphicsTerminalBackendTest, AResizeFitsThePictureAnewAndALostFrameIsSentWhole) {
  Machine& machine = start(kTooSmall);
  drawScene();
  presentNow(machine);
  // The new size arrives 5 ms into the 50 ms wait below, so the back end meets it while waiting.
  port_->resizeAt(port_->nowMs() + 5, kScaleTwo.columns, kScaleTwo.rows, kScaleTwo.pixelWidth(),
                  kScaleTwo.pixelHeight());
  machine.pumpInput(50);
  presentNow(machine);
  screen_ =
      std::make_unique<test::PictureScreen>(kScaleTwo.pixelWidth(), kScaleTwo.pixelHeight(), kCellWidth, kCellHeight);
  // The new screen decodes all the output, frames for the small terminal included, and must still
  // end with the large picture.
  fed_ = 0;
  EXPECT_EQ(shown(1280, 960), expected(machine, 1280, 960));
  // A write given up halfway: a terminal that starts afresh after it sees the whole picture.
  port_->failNextWrite();
  setfillstyle(SOLID_FILL, MAGENTA);
  bar(0, 0, 20, 20);
  presentNow(machine);
  screen_ =
      std::make_unique<test::PictureScreen>(kScaleTwo.pixelWidth(), kScaleTwo.pixelHeight(), kCellWidth, kCellHeight);
  // The new screen sees nothing sent so far, so it can match only if the frame for the one pixel
  // below carries the whole picture.
  fed_ = port_->output().size();
  putpixel(639, 0, WHITE);
  presentNow(machine);
  EXPECT_EQ(shown(1280, 960), expected(machine, 1280, 960));
}

// After Ctrl-Z and fg the terminal shows what the shell left: everything is sent again.
TEST_P(GraphicsTerminalBackendTest, AResumeSendsTheWholePictureAgain) {
  Machine& machine = start();
  drawScene();
  presentNow(machine);
  shown();
  screen_ =
      std::make_unique<test::PictureScreen>(kScaleOne.pixelWidth(), kScaleOne.pixelHeight(), kCellWidth, kCellHeight);
  fed_ = port_->output().size();
  // Nothing is drawn after the last frame, so the picture can come again only because of this
  // request.
  port_->requestRedraw();
  presentNow(machine);
  EXPECT_EQ(shown(), expected(machine));
}

TEST_P(GraphicsTerminalBackendTest, LeavingGraphicsGivesTheTerminalBack) {
  Machine& machine = start();
  drawScene();
  presentNow(machine);
  test::VtermScreen text(kScaleOne.columns, kScaleOne.rows);
  text.write(port_->output());
  EXPECT_TRUE(port_->inSession());
  EXPECT_TRUE(text.altScreen());
  EXPECT_FALSE(text.cursorVisible());
  closegraph();
  machine.serviceInput();
  // A second terminal replays the output from its start, so it shows the state left by entering
  // and leaving together.
  test::VtermScreen after(kScaleOne.columns, kScaleOne.rows);
  after.write(port_->output());
  EXPECT_FALSE(port_->inSession());
  EXPECT_FALSE(after.altScreen());
  EXPECT_TRUE(after.cursorVisible());
  EXPECT_EQ(after.mouseMode(), 0);
  EXPECT_TRUE(machine.backend().echoesConsoleText());
}

using GraphicsTerminalBackendDeathTest = GraphicsTerminalBackendTest;

// Returning Z_NULL is how an allocator tells zlib there is no memory.
voidpf failingAllocate(voidpf, uInt, uInt) { return Z_NULL; }
// The allocator above never hands anything out, so there is nothing to free.
void noRelease(voidpf, voidpf) {}

// A frame that cannot be made (zlib without memory) ends the program as a terminal that
// shows no pictures would, with the terminal given back, and never waits for more.
TEST_P(GraphicsTerminalBackendDeathTest, APictureThatCannotBeMadeEndsTheProgramSayingSo) {
  // The block runs in a child process, so the machine it installs and its exit do not touch the
  // test's own process.
  EXPECT_EXIT(
      {
        Machine& machine =
            start(kScaleOne, true, std::make_unique<KittyEncoder>(ZlibMemory{failingAllocate, noRelease}));
        drawScene();
        presentNow(machine);
      },
      ::testing::ExitedWithCode(1), "pictures for the terminal could not be made");
}

// The test hands in a kitty encoder, so it runs with that protocol alone.
INSTANTIATE_TEST_SUITE_P(Kitty, GraphicsTerminalBackendDeathTest, ::testing::Values(PictureProtocol::Kitty),
                         protocolName);
INSTANTIATE_TEST_SUITE_P(Protocols, GraphicsTerminalBackendTest,
                         ::testing::Values(PictureProtocol::Sixel, PictureProtocol::Kitty), protocolName);

}  // namespace
}  // namespace pc
