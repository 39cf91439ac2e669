#pragma once
#include <cstdint>

#include "platform/mouse_driver.h"

// Coordinate modes of Mouse::init: how driver units become the caller's units.
// Any other value behaves as MOUSE_PIXELS.
enum MouseMode : int16_t {
  MOUSE_CELLS = 0,   // text cells: driver units / 8
  MOUSE_HALF_X = 1,  // x / 2, y as is
  MOUSE_MODE6 = 2,   // pixels; init also marks BIOS video mode 6
  MOUSE_PIXELS = 3,  // driver units as they are
};

// Button event codes of getEvent. MOUSE_RDOWN also stands for the middle button.
constexpr int16_t MOUSE_NONE = 0;
constexpr int16_t MOUSE_LPRESSED = static_cast<int16_t>(0xFF01);
constexpr int16_t MOUSE_RPRESSED = static_cast<int16_t>(0xFF02);
constexpr int16_t MOUSE_LDOWN = static_cast<int16_t>(0xFF04);
constexpr int16_t MOUSE_RDOWN = static_cast<int16_t>(0xFF08);
constexpr int16_t MOUSE_LUP = static_cast<int16_t>(0xFF10);
constexpr int16_t MOUSE_RUP = static_cast<int16_t>(0xFF20);

// The 16 x 16 graphics cursor as the driver reads it: the screen is ANDed with
// screenMask, then XORed with cursorMask; one word a row, bit 15 leftmost.
struct CursorShape {
  int16_t hotX;
  int16_t hotY;
  uint16_t screenMask[16];
  uint16_t cursorMask[16];
};

// The program's one access to the mouse driver. While hidden (always, when no driver
// was found) every query answers zero and every command does nothing, so hiding the
// cursor also switches mouse input off.
class Mouse {
 public:
  // How the mouse reaches the driver: interrupt 0x33, or a test's own driver.
  using DriverEntry = void (*)(pc::MouseRegisters&);

  constexpr explicit Mouse(DriverEntry driver = pc::mouseInterrupt) : driver_(driver), hidden(1) {}

  int16_t isPresent() const { return present; }
  int16_t isShown() const { return hidden == 0 ? 1 : 0; }
  // Button bits (1 left, 2 right, 4 middle); x and y in the mode's units.
  int16_t getState(int16_t& x, int16_t& y);
  int16_t buttons();
  // Presses or releases of button 1 (left) or 2 (right) since the last call; resets them.
  int16_t pressCount(int16_t button);
  int16_t releaseCount(int16_t button);
  // One poll: the button event code, and the current position in x and y.
  int16_t getEvent(int16_t& x, int16_t& y);
  // Polls until a nonzero code, or until exactly `code`; 0 at once when not shown.
  int16_t waitEvent(int16_t& x, int16_t& y);
  int16_t waitFor(int16_t code, int16_t& x, int16_t& y);
  // Reads the position into x, y and sets dx, dy from the previous one; 1 when it moved.
  int16_t hasMoved();

  void init(int16_t mode);
  void show();
  void hide();
  // Bracket one screen write; they leave the shown/hidden state alone.
  void cursorOn();
  void cursorOff();
  void setPosition(int16_t x, int16_t y);
  void setGraphicsCursor(const CursorShape& shape);

 private:
  pc::MouseRegisters callDriver(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) const;

  DriverEntry driver_;
  int16_t prevX = 0;
  int16_t prevY = 0;
  uint8_t present = 0;
  uint8_t hidden = 0;
  uint8_t halveX = 0;
  uint8_t textCells = 0;

 public:
  int16_t x = 0;
  int16_t y = 0;
  int16_t dx = 0;
  int16_t dy = 0;
};

extern Mouse theMouse;

// Swallows the release of the click that closed a box: waits for the left button's
// release while it is down, and drops a release already made. With the button up and
// nothing pending (the box was closed from the keyboard) it returns at once, where a
// plain waitFor(MOUSE_LUP) would wait for a click that never comes.
void swallowLeftRelease(Mouse& mouse, int16_t& x, int16_t& y);
