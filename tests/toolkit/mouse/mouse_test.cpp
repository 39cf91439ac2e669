/*
 * Checks Mouse against the emulated mouse driver. Tests change buttons and pointer through the
 * headless controls or by calling the driver directly, then poll Mouse and compare its event
 * codes, counts and coordinates. Reading the driver without going through Mouse keeps the expected
 * values independent of the conversions under test. The fixture resets the machine but leaves its
 * Mouse uninitialised, so a test calls init first unless it is about a mouse that must stay inert.
 */
#include "toolkit/mouse/mouse.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/pc_memory.h"

namespace {

std::string codeName(int16_t code) {
  switch (code) {
    case MOUSE_NONE: return "NONE";
    case MOUSE_LPRESSED: return "LPRESSED";
    case MOUSE_RPRESSED: return "RPRESSED";
    case MOUSE_LDOWN: return "LDOWN";
    case MOUSE_RDOWN: return "RDOWN";
    case MOUSE_LUP: return "LUP";
    case MOUSE_RUP: return "RUP";
    // An unknown code is printed unsigned, so -1 would show up as 65535.
    default: return std::to_string(static_cast<uint16_t>(code));
  }
}

// Calls the driver with the function number in ax and returns the registers as the driver left
// them.
pc::MouseRegisters driver(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
  pc::MouseRegisters regs;
  regs.ax = ax;
  regs.cx = cx;
  regs.dx = dx;
  pc::mouseInterrupt(regs);
  return regs;
}

std::pair<int, int> driverPosition() {
  // Function 3 answers the position in the driver's own units, before any conversion by Mouse.
  const pc::MouseRegisters regs = driver(3);
  return {regs.cx, regs.dx};
}

// Function 4 sets the position, again in driver units.
void moveDriverTo(int x, int y) { driver(4, static_cast<uint16_t>(x), static_cast<uint16_t>(y)); }

bool driverCursorShown() { return pc::Machine::get().mouse().cursorShown(); }

// Button changes before a poll, as words: "+L" presses left, "-R" releases right,
// "+M" presses middle.
void act(const std::string& changes) {
  std::istringstream words(changes);
  std::string word;
  // Words are split at white space, so an empty string changes nothing. They are applied from left
  // to right, and a letter other than L or R means the middle button.
  while (words >> word) {
    const int button = word[1] == 'L' ? 0 : word[1] == 'R' ? 1 : 2;
    if (word[0] == '+') {
      pc::headless::mousePress(button);
    } else {
      pc::headless::mouseRelease(button);
    }
  }
}

struct Poll {
  const char* changes;   // button changes made before this poll
  const char* expected;  // the code getEvent answers
};

struct Sequence {
  const char* name;
  std::vector<Poll> polls;
};

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::headless::reset(); }

  std::string poll() {
    int16_t x = -1;
    int16_t y = -1;
    return codeName(mouse.getEvent(x, y));
  }

  Mouse mouse;
};

// Between polls the driver only counts presses and releases, and reading a count clears it, so two
// quick left clicks collapse into one LPRESSED and one LUP. Pending presses come out before
// pending releases: left and right clicks together give LPRESSED, RPRESSED, LUP, RUP. The middle
// button has no code of its own; while held without the left it reads as RDOWN, and letting it go
// yields NONE unless another release is waiting.
TEST_F(MouseTest, ButtonActivityBecomesEventCodesInDriverOrder) {
  const std::vector<Sequence> sequences = {
      {"click between two polls", {{"+L -L", "LPRESSED"}, {"", "LUP"}, {"", "NONE"}}},
      {"right click between two polls", {{"+R -R", "RPRESSED"}, {"", "RUP"}, {"", "NONE"}}},
      {"held left", {{"+L", "LPRESSED"}, {"", "LDOWN"}, {"", "LDOWN"}, {"-L", "LUP"}, {"", "NONE"}}},
      {"held right", {{"+R", "RPRESSED"}, {"", "RDOWN"}, {"-R", "RUP"}}},
      // The right press waits in its counter while the left is down, and the left
      // release waits while the right is down.
      {"right pressed while left held",
       {{"+L", "LPRESSED"},
        {"+R", "LDOWN"},
        {"", "LDOWN"},
        {"-L", "RPRESSED"},
        {"", "RDOWN"},
        {"-R", "LUP"},
        {"", "RUP"},
        {"", "NONE"}}},
      {"both pressed at once", {{"+L +R", "LPRESSED"}, {"", "LDOWN"}, {"-L -R", "RPRESSED"}, {"", "LUP"}, {"", "RUP"}}},
      {"two clicks between polls", {{"+L -L +R -R", "LPRESSED"}, {"", "RPRESSED"}, {"", "LUP"}, {"", "RUP"}}},
      {"double click counts once", {{"+L -L +L -L", "LPRESSED"}, {"", "LUP"}, {"", "NONE"}}},
      {"middle held alone", {{"+M", "RDOWN"}, {"", "RDOWN"}, {"-M", "NONE"}}},
      {"middle held with a right press pending", {{"+R -R +M", "RPRESSED"}, {"", "RDOWN"}, {"-M", "RUP"}}},
      {"left wins over middle", {{"+M +L", "LPRESSED"}, {"", "LDOWN"}, {"-L", "RDOWN"}, {"-M", "LUP"}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    // Driver and object both start afresh, so a count or button left by one sequence cannot leak
    // into the next.
    pc::headless::reset();
    mouse = Mouse();
    mouse.init(MOUSE_CELLS);
    for (size_t i = 0; i < sequence.polls.size(); ++i) {
      act(sequence.polls[i].changes);
      EXPECT_EQ(poll(), sequence.polls[i].expected) << "at poll " << i;
    }
  }
}

TEST_F(MouseTest, GetEventReportsTheCurrentPosition) {
  mouse.init(MOUSE_CELLS);
  pc::headless::mouseMove(12, 7);
  pc::headless::mousePress(0);
  // Moved on after the press but before the poll: the event carries 40,20, where the pointer is
  // now, and not 12,7, where the button went down.
  pc::headless::mouseMove(40, 20);
  int16_t x = 0, y = 0;
  EXPECT_EQ(mouse.getEvent(x, y), MOUSE_LPRESSED);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 20);
}

TEST_F(MouseTest, CountersNameButtonsByValueAndResetWhenRead) {
  mouse.init(MOUSE_CELLS);
  act("+L -L +L -L +R");
  // Buttons are named by their bit, 1 for left and 2 for right. The first read returns both
  // presses and clears the count, so the second returns 0.
  EXPECT_EQ(mouse.pressCount(1), 2);
  EXPECT_EQ(mouse.pressCount(1), 0);
  EXPECT_EQ(mouse.releaseCount(2), 0);
  EXPECT_EQ(mouse.pressCount(2), 1);
  EXPECT_EQ(mouse.releaseCount(1), 2);
  EXPECT_EQ(mouse.buttons(), 2);
  act("+M");
  // The right button is still held from before: 2 plus 4 for the middle one.
  EXPECT_EQ(mouse.buttons(), 6);
}

struct ModeCase {
  int16_t mode;
  int16_t setX, setY;    // setPosition in the mode's units
  int driverX, driverY;  // where the driver puts the pointer
  int readDriverX, readDriverY;
  int16_t readX, readY;  // what getState answers for that driver position
};

TEST_F(MouseTest, CoordinateModesConvertBothWays) {
  // In cell mode a cell is 8 driver units each way: 3,2 is set as 24,16, and reading rounds down,
  // so 31,23 is still cell 3,2 and 639,199 is 79,24. Half-x mode doubles x when setting and halves
  // it when reading, so 100 becomes 200 and 639 becomes 319. The other modes here, 7 included,
  // pass coordinates through unchanged.
  const ModeCase cases[] = {
      {MOUSE_CELLS, 3, 2, 24, 16, 7, 7, 0, 0},        {MOUSE_CELLS, 79, 24, 632, 192, 639, 199, 79, 24},
      {MOUSE_CELLS, 3, 2, 24, 16, 31, 23, 3, 2},      {MOUSE_HALF_X, 100, 50, 200, 50, 639, 199, 319, 199},
      {MOUSE_HALF_X, 0, 3, 0, 3, 5, 5, 2, 5},         {MOUSE_MODE6, 100, 50, 100, 50, 639, 17, 639, 17},
      {MOUSE_PIXELS, 300, 150, 300, 150, 1, 2, 1, 2}, {7, 300, 150, 300, 150, 9, 8, 9, 8},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " set " + std::to_string(c.setX) + "," + std::to_string(c.setY));
    pc::headless::reset();
    mouse = Mouse();
    mouse.init(c.mode);
    mouse.setPosition(c.setX, c.setY);
    EXPECT_EQ(driverPosition(), std::make_pair(c.driverX, c.driverY));
    // Moved through the driver, so reading is tested apart from what setPosition did.
    moveDriverTo(c.readDriverX, c.readDriverY);
    int16_t x = -1, y = -1;
    mouse.getState(x, y);
    EXPECT_EQ(x, c.readX);
    EXPECT_EQ(y, c.readY);
  }
}

TEST_F(MouseTest, InitResetsTheDriverAndPutsThePointerAtTheOrigin) {
  // Starts away from the origin, so that 0,0 afterwards proves init moved the pointer.
  moveDriverTo(300, 100);
  mouse.init(MOUSE_CELLS);
  EXPECT_EQ(mouse.isPresent(), 1);
  EXPECT_EQ(mouse.isShown(), 1);
  EXPECT_TRUE(driverCursorShown());
  EXPECT_EQ(driverPosition(), std::make_pair(0, 0));
  EXPECT_EQ(*pc::farPointer(pc::kBiosDataSegment, pc::kBiosVideoModeOffset), 3);
}

TEST_F(MouseTest, ModeSixMarksTheBiosVideoMode) {
  mouse.init(MOUSE_MODE6);
  // The same byte of the BIOS data area reads 3 after init in cell mode.
  EXPECT_EQ(*pc::farPointer(pc::kBiosDataSegment, pc::kBiosVideoModeOffset), 6);
}

// Each call compares with the position of the call before. From the origin, 10,5 gives changes of
// 10 and 5; a second call without movement gives 0; going on to 7,9 gives 7 - 10 = -3 and 9 - 5 =
// 4.
TEST_F(MouseTest, HasMovedTracksThePositionAndItsChange) {
  mouse.init(MOUSE_CELLS);
  pc::headless::mouseMove(10, 5);
  EXPECT_EQ(mouse.hasMoved(), 1);
  EXPECT_EQ(mouse.x, 10);
  EXPECT_EQ(mouse.dx, 10);
  EXPECT_EQ(mouse.dy, 5);
  EXPECT_EQ(mouse.hasMoved(), 0);
  EXPECT_EQ(mouse.dx, 0);
  pc::headless::mouseMove(7, 9);
  EXPECT_EQ(mouse.hasMoved(), 1);
  EXPECT_EQ(mouse.dx, -3);
  EXPECT_EQ(mouse.dy, 4);
  EXPECT_EQ(mouse.y, 9);
}

TEST_F(MouseTest, WaitLoopsPollUntilTheirCode) {
  mouse.init(MOUSE_CELLS);
  // During the waits only the script changes the buttons, so it has to produce every code waited
  // for, or the loop would not end.
  ASSERT_TRUE(pc::headless::queueScript("idle 3\nmove 5 6\npress left\nidle 4\nrelease left\nidle 2\nclick right 9 8"));
  int16_t x = 0, y = 0;
  EXPECT_EQ(mouse.waitEvent(x, y), MOUSE_LPRESSED);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(mouse.waitFor(MOUSE_LUP, x, y), MOUSE_LUP);
  // Reads past the right press of the same click, which is consumed on the way.
  EXPECT_EQ(mouse.waitFor(MOUSE_RUP, x, y), MOUSE_RUP);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 8);
  EXPECT_TRUE(pc::headless::scriptDone());
}

TEST_F(MouseTest, SwallowingTheLeftReleaseWaitsOnlyWhileTheButtonIsDown) {
  mouse.init(MOUSE_CELLS);
  int16_t x = 0, y = 0;
  // Held: returns once released, and the release is gone.
  pc::headless::mousePress(0);
  // The press is read first in each part; left in its counter, it would turn up in a later poll.
  EXPECT_EQ(poll(), "LPRESSED");
  // The release has to come from the script, since the call below does not return while the button
  // is down.
  ASSERT_TRUE(pc::headless::queueScript("idle 3\nmove 4 2\nrelease left\nidle 1"));
  swallowLeftRelease(mouse, x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(poll(), "NONE");
  // Clicked and already released: the pending release is dropped.
  pc::headless::mousePress(0);
  pc::headless::mouseRelease(0);
  EXPECT_EQ(poll(), "LPRESSED");
  swallowLeftRelease(mouse, x, y);
  EXPECT_EQ(poll(), "NONE");
  // Nothing pressed: returns at once, leaving a right release for later.
  pc::headless::mousePress(1);
  pc::headless::mouseRelease(1);
  EXPECT_EQ(poll(), "RPRESSED");
  swallowLeftRelease(mouse, x, y);
  // Still there, so only the left button's release count was consumed.
  EXPECT_EQ(poll(), "RUP");
}

TEST_F(MouseTest, WaitForNoneReturnsAtTheFirstQuietPoll) {
  mouse.init(MOUSE_CELLS);
  act("+L -L +R -R");
  int16_t x = 0, y = 0;
  // Reads past LPRESSED, RPRESSED, LUP and RUP before it finds nothing pending.
  EXPECT_EQ(mouse.waitFor(MOUSE_NONE, x, y), MOUSE_NONE);
  EXPECT_EQ(poll(), "NONE");  // the four codes before the quiet poll were consumed
  act("+R");
  EXPECT_EQ(poll(), "RPRESSED");
}

// What an inert mouse must do: answer zero and leave the driver and its fields alone.
void expectInert(Mouse& mouse) {
  EXPECT_EQ(mouse.isShown(), 0);
  // Gives the driver a position and a held button to report, so that the zeros below show Mouse
  // not passing them on.
  pc::headless::mouseMove(20, 10);
  act("+L");
  // Starts at 7, so the zeros checked after the call must have been written by it.
  int16_t x = 7, y = 7;
  EXPECT_EQ(mouse.getEvent(x, y), MOUSE_NONE);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  x = y = 7;
  EXPECT_EQ(mouse.getState(x, y), 0);
  EXPECT_EQ(x + y, 0);
  x = y = 7;
  // Has to return at once; waiting for an event that an inert mouse does not report would hang the
  // test.
  EXPECT_EQ(mouse.waitEvent(x, y), 0);
  EXPECT_EQ(x + y, 0);
  x = y = 7;
  EXPECT_EQ(mouse.waitFor(MOUSE_LUP, x, y), 0);
  EXPECT_EQ(x + y, 0);
  EXPECT_EQ(mouse.buttons(), 0);
  EXPECT_EQ(mouse.pressCount(1), 0);
  EXPECT_EQ(mouse.releaseCount(1), 0);
  // The fields may hold values from earlier use, so they are compared with what they were and not
  // with zero.
  const int16_t oldX = mouse.x, oldDx = mouse.dx;
  EXPECT_EQ(mouse.hasMoved(), 0);
  EXPECT_EQ(mouse.x, oldX);
  EXPECT_EQ(mouse.dx, oldDx);
  const bool cursorShown = driverCursorShown();
  mouse.cursorOn();
  EXPECT_EQ(driverCursorShown(), cursorShown);
  mouse.setPosition(1, 1);
  // Still where mouseMove put it, cell 20,10 times 8; a setPosition that got through would give
  // 8,8.
  EXPECT_EQ(driverPosition(), std::make_pair(160, 80));
  act("-L");
}

TEST_F(MouseTest, ConstructedMouseIsInert) {
  mouse.init(MOUSE_CELLS);  // a driver for expectInert to look at, then a fresh object
  mouse = Mouse();
  expectInert(mouse);
}

TEST_F(MouseTest, WithoutADriverTheMouseStaysInert) {
  pc::headless::reset({.mouseInstalled = false});
  mouse.init(MOUSE_CELLS);
  EXPECT_EQ(mouse.isPresent(), 0);
  // Asking for the pointer must not make an absent mouse count as shown.
  mouse.show();
  EXPECT_EQ(mouse.isShown(), 0);
  int16_t x = 7, y = 7;
  EXPECT_EQ(mouse.waitFor(MOUSE_LUP, x, y), 0);
  EXPECT_EQ(x + y, 0);
  EXPECT_EQ(mouse.buttons(), 0);
}

TEST_F(MouseTest, AVectorAtAnIretMeansNoDriver) {
  uint16_t segment = 0, offset = 0;
  pc::getInterruptVector(0x33, segment, offset);
  uint8_t& handler = *pc::farPointer(segment, offset);
  const uint8_t saved = handler;
  // 0xCF is the IRET instruction, a handler that returns at once. Init has to find it through the
  // vector and take the driver as absent.
  handler = 0xCF;
  mouse.init(MOUSE_CELLS);
  // Put back before the checks, because handler refers to the machine's memory itself.
  handler = saved;
  EXPECT_EQ(mouse.isPresent(), 0);
  EXPECT_EQ(mouse.isShown(), 0);
  EXPECT_FALSE(driverCursorShown());
}

TEST_F(MouseTest, HiddenMouseIsInertUntilShown) {
  mouse.init(MOUSE_CELLS);
  mouse.hide();
  EXPECT_FALSE(driverCursorShown());
  EXPECT_EQ(mouse.isPresent(), 1);
  expectInert(mouse);
  mouse.show();
  EXPECT_TRUE(driverCursorShown());
  // The left click made inside expectInert was not read. The right press is still expected first,
  // so that old click must not surface once the mouse is shown.
  act("+R");
  EXPECT_EQ(poll(), "RPRESSED");
}

TEST_F(MouseTest, ShowAndHideDoNotNest) {
  mouse.init(MOUSE_CELLS);
  mouse.hide();
  mouse.hide();
  // One show undoes two hides. The driver counts nested hides, so the second must not have reached
  // it.
  mouse.show();
  EXPECT_TRUE(driverCursorShown());
  mouse.show();
  mouse.hide();
  EXPECT_FALSE(driverCursorShown());
}

TEST_F(MouseTest, CursorOffAndOnBracketAWriteWithoutChangingTheState) {
  mouse.init(MOUSE_CELLS);
  mouse.cursorOff();
  EXPECT_FALSE(driverCursorShown());
  // Unlike hide(), cursorOff leaves the mouse shown as far as its own state goes.
  EXPECT_EQ(mouse.isShown(), 1);
  mouse.cursorOff();
  mouse.cursorOn();
  EXPECT_FALSE(driverCursorShown());  // the driver nests them
  mouse.cursorOn();
  EXPECT_TRUE(driverCursorShown());
}

TEST_F(MouseTest, GraphicsCursorReachesTheDriver) {
  mouse.init(MOUSE_PIXELS);
  CursorShape shape{};
  shape.hotX = 7;
  shape.hotY = 3;
  for (int row = 0; row < 16; ++row) {
    // Every row differs and the two masks differ from each other, so swapped masks or shifted rows
    // would be noticed: row 15 gives F00F and 0F0F.
    shape.screenMask[row] = static_cast<uint16_t>(0xF000 + row);
    shape.cursorMask[row] = static_cast<uint16_t>(0x0F00 + row);
  }
  mouse.setGraphicsCursor(shape);
  // A reference to the live driver state, so the check after the second call sees the current
  // values.
  const pc::MouseDriverState& state = pc::Machine::get().mouse();
  EXPECT_EQ(state.hotX(), 7);
  EXPECT_EQ(state.hotY(), 3);
  EXPECT_EQ(state.screenMask()[0], 0xF000);
  EXPECT_EQ(state.screenMask()[15], 0xF00F);
  EXPECT_EQ(state.cursorMask()[0], 0x0F00);
  EXPECT_EQ(state.cursorMask()[15], 0x0F0F);

  mouse.hide();
  shape.hotX = 1;
  // Ignored while the mouse is hidden: the hot spot stays at 7.
  mouse.setGraphicsCursor(shape);
  EXPECT_EQ(state.hotX(), 7);
}

TEST(TheMouse, StartsInert) {
  pc::headless::reset();
  // The tests above use the fixture's own object and do not initialise this shared one.
  EXPECT_EQ(theMouse.isPresent(), 0);
  EXPECT_EQ(theMouse.isShown(), 0);
  int16_t x = 5, y = 5;
  EXPECT_EQ(theMouse.getEvent(x, y), 0);
  EXPECT_EQ(x + y, 0);
}

}  // namespace
