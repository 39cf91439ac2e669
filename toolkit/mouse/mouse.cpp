/*
 * Polls the mouse through the driver's numbered functions and turns button states and counters
 * into single event codes. init looks for a driver, shows the cursor and fixes the coordinate
 * mode, which getState applies to positions read and setPosition reverses for positions written.
 * The hidden flag gates the queries and commands, so its order relative to the driver calls
 * matters in show, hide and init.
 */
#include "toolkit/mouse/mouse.h"

#include <algorithm>
#include <cstdint>

#include "platform/mouse_driver.h"
#include "platform/pc_memory.h"

// Starts hidden, so queries made before init answer zero without calling the driver.
Mouse theMouse;

namespace {

constexpr uint8_t kMouseVector = 0x33;
constexpr uint8_t kIretOpcode = 0xCF;
constexpr uint8_t kVideoMode6 = 6;

// A driver is resident when vector 0x33 is set and does not point at a bare IRET.
bool driverInstalled() {
  uint16_t segment = 0;
  uint16_t offset = 0;
  pc::getInterruptVector(kMouseVector, segment, offset);
  if (segment == 0 && offset == 0) return false;
  const uint8_t* handler = pc::farPointer(segment, offset);
  return handler != nullptr && *handler != kIretOpcode;
}

// The driver's button index for a button value: 1 (left) gives 0, 2 (right) gives 1.
uint16_t buttonIndex(int16_t button) { return static_cast<uint16_t>(static_cast<uint16_t>(button) >> 1); }

}  // namespace

pc::MouseRegisters Mouse::callDriver(uint16_t function, uint16_t bx, uint16_t cx, uint16_t dx) const {
  pc::MouseRegisters regs;
  regs.ax = function;
  regs.bx = bx;
  regs.cx = cx;
  regs.dx = dx;
  driver_(regs);
  return regs;
}

int16_t Mouse::getState(int16_t& outX, int16_t& outY) {
  // Without this test the driver could be called when none is installed.
  if (!isShown()) {
    outX = outY = 0;
    return 0;
  }
  const pc::MouseRegisters regs = callDriver(3);
  outX = static_cast<int16_t>(regs.cx);
  outY = static_cast<int16_t>(regs.dx);
  // In cell mode a driver position of 320, 96 becomes 40, 12. init sets at most one of textCells
  // and halveX.
  if (textCells) {
    outX = static_cast<int16_t>(outX >> 3);
    outY = static_cast<int16_t>(outY >> 3);
  }
  if (halveX) outX = static_cast<int16_t>(outX >> 1);
  return static_cast<int16_t>(regs.bx);
}

int16_t Mouse::buttons() {
  int16_t ignoredX = 0;
  int16_t ignoredY = 0;
  return getState(ignoredX, ignoredY);
}

int16_t Mouse::pressCount(int16_t button) {
  if (!isShown()) return 0;
  return static_cast<int16_t>(callDriver(5, buttonIndex(button)).bx);
}

int16_t Mouse::releaseCount(int16_t button) {
  if (!isShown()) return 0;
  return static_cast<int16_t>(callDriver(6, buttonIndex(button)).bx);
}

// Counters are read only as far as needed: those not reached keep their counts, so
// a press made while another button is down is reported once that button is up.
int16_t Mouse::getEvent(int16_t& outX, int16_t& outY) {
  const int16_t status = getState(outX, outY);
  if (!isShown()) return MOUSE_NONE;
  // With no button down, presses are reported before releases. A click made entirely between two
  // polls therefore gives MOUSE_LPRESSED on the first poll and MOUSE_LUP on the next.
  if (status == 0) {
    if (pressCount(1) > 0) return MOUSE_LPRESSED;
    if (pressCount(2) > 0) return MOUSE_RPRESSED;
    if (releaseCount(1) > 0) return MOUSE_LUP;
    if (releaseCount(2) > 0) return MOUSE_RUP;
    return MOUSE_NONE;
  }
  // The left button wins when both are down. The poll that finds a new press says pressed; later
  // polls find the counter at zero and say down.
  if (status & 1) return pressCount(1) > 0 ? MOUSE_LPRESSED : MOUSE_LDOWN;
  return pressCount(2) > 0 ? MOUSE_RPRESSED : MOUSE_RDOWN;
}

int16_t Mouse::waitEvent(int16_t& outX, int16_t& outY) {
  // A hidden mouse yields only MOUSE_NONE, so the loop below would never end.
  if (!isShown()) return getEvent(outX, outY);
  int16_t code = MOUSE_NONE;
  while (code == MOUSE_NONE) code = getEvent(outX, outY);
  return code;
}

int16_t Mouse::waitFor(int16_t code, int16_t& outX, int16_t& outY) {
  if (!isShown()) return getEvent(outX, outY);
  // Other events met while waiting are consumed and lost.
  while (getEvent(outX, outY) != code) {
  }
  return code;
}

int16_t Mouse::hasMoved() {
  if (!isShown()) return 0;
  // The old position must be saved before getState overwrites x and y.
  prevX = x;
  prevY = y;
  getState(x, y);
  dx = static_cast<int16_t>(x - prevX);
  dy = static_cast<int16_t>(y - prevY);
  return (dx != 0 || dy != 0) ? 1 : 0;
}

void Mouse::init(int16_t mode) {
  present = driverInstalled() ? 1 : 0;
  // Function 0 resets the driver and answers 0 in ax when there is no mouse. It is called only
  // once a handler has been found.
  if (present && callDriver(0).ax == 0) present = 0;
  if (!present) {
    hide();
    return;
  }
  // The cursor must be shown and the mode flags set before setPosition, which does nothing while
  // hidden and scales by those flags.
  show();
  textCells = mode == MOUSE_CELLS ? 1 : 0;
  halveX = mode == MOUSE_HALF_X ? 1 : 0;
  if (mode == MOUSE_MODE6) {
    if (uint8_t* videoMode = pc::farPointer(pc::kBiosDataSegment, pc::kBiosVideoModeOffset)) *videoMode = kVideoMode6;
  }
  prevX = prevY = x = y = dx = dy = 0;
  setPosition(0, 0);
}

void Mouse::show() {
  if (present && hidden) {
    // Cleared first, because cursorOn does nothing while hidden is set; hide sets the flag last
    // for the same reason.
    hidden = 0;
    cursorOn();
  }
}

void Mouse::hide() {
  if (present && !hidden) {
    cursorOff();
    hidden = 1;
  }
}

void Mouse::cursorOn() {
  if (isShown()) callDriver(1);
}

void Mouse::cursorOff() {
  // The driver counts hide calls, so each cursorOff needs its own cursorOn before the cursor shows
  // again.
  if (isShown()) callDriver(2);
}

void Mouse::setPosition(int16_t newX, int16_t newY) {
  if (!isShown()) return;
  // The reverse of getState's scaling: cell 40 becomes driver column 320.
  int driverX = newX;
  int driverY = newY;
  if (textCells) {
    driverX *= 8;
    driverY *= 8;
  }
  if (halveX) driverX *= 2;
  callDriver(4, 0, static_cast<uint16_t>(driverX), static_cast<uint16_t>(driverY));
}

// The driver takes both masks as one block of 32 words starting at the screen mask.
void Mouse::setGraphicsCursor(const CursorShape& shape) {
  if (!isShown()) return;
  uint16_t masks[32];
  std::copy(shape.screenMask, shape.screenMask + 16, masks);
  std::copy(shape.cursorMask, shape.cursorMask + 16, masks + 16);
  // callDriver has no parameter for the mask pointer, so the registers are filled here.
  pc::MouseRegisters regs;
  regs.ax = 9;
  regs.bx = static_cast<uint16_t>(shape.hotX);
  regs.cx = static_cast<uint16_t>(shape.hotY);
  regs.esdx = masks;
  driver_(regs);
}

void swallowLeftRelease(Mouse& mouse, int16_t& x, int16_t& y) {
  if (mouse.buttons() & 1) {
    mouse.waitFor(MOUSE_LUP, x, y);
  } else {
    // Reading the counter resets it, which drops a release already made.
    mouse.releaseCount(1);
  }
}
