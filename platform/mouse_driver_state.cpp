/*
 * Keeps the mouse driver's state between two sides: moveTo(), press() and release() feed in
 * reports, and handle() answers the program's calls from what they left. Both sides clamp
 * positions to the range of setRange(). Only reports that change something advance serial_; the
 * program's own calls do not.
 */
#include "platform/mouse_driver_state.h"

#include <algorithm>

namespace pc {
namespace {

// The driver's default graphics cursor: an arrow with its hot spot at the tip.
constexpr std::array<uint16_t, 16> kArrowScreenMask = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
};
constexpr std::array<uint16_t, 16> kArrowCursorMask = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

}  // namespace

void MouseDriverState::setRange(int maxX, int maxY) {
  maxX_ = maxX;
  maxY_ = maxY;
  x_ = std::clamp(x_, 0, maxX_);
  y_ = std::clamp(y_, 0, maxY_);
}

void MouseDriverState::reset() {
  // The middle of the range: 320, 100 in text modes and 320, 240 in graphics. Held buttons stay as
  // reported.
  x_ = (maxX_ + 1) / 2;
  y_ = (maxY_ + 1) / 2;
  presses_ = {};
  releases_ = {};
  showCounter_ = -1;
  hotX_ = 0;
  hotY_ = 0;
  screenMask_ = kArrowScreenMask;
  cursorMask_ = kArrowCursorMask;
}

void MouseDriverState::handle(MouseRegisters& regs) {
  // The registers stay untouched, so after a reset call ax is still 0, by which a program knows
  // there is no driver.
  if (!installed_) return;
  // Keeps the index inside the three-element arrays: bx = 7 reads the middle button.
  const auto index = [&regs] { return std::min<uint16_t>(regs.bx, 2); };
  switch (regs.ax) {
    case 0:
      reset();
      regs.ax = 0xFFFF;
      regs.bx = 3;
      break;
    case 1:
      // Shows do not add up beyond 0, but hides do: after two hides from 0 the counter is -2 and
      // two shows are needed.
      if (showCounter_ < 0) ++showCounter_;
      break;
    case 2: --showCounter_; break;
    case 3:
      regs.bx = buttons_;
      regs.cx = static_cast<uint16_t>(x_);
      regs.dx = static_cast<uint16_t>(y_);
      break;
    case 4:
      // Read as signed, 0xFFFF is -1 and clamps to 0, not to the right edge.
      x_ = std::clamp<int>(static_cast<int16_t>(regs.cx), 0, maxX_);
      y_ = std::clamp<int>(static_cast<int16_t>(regs.dx), 0, maxY_);
      break;
    case 5: {
      const uint16_t b = index();
      regs.ax = buttons_;
      regs.bx = presses_[b];
      regs.cx = static_cast<uint16_t>(pressX_[b]);
      regs.dx = static_cast<uint16_t>(pressY_[b]);
      // Only the count is cleared; the position of the last press stays readable.
      presses_[b] = 0;
      break;
    }
    case 6: {
      const uint16_t b = index();
      regs.ax = buttons_;
      regs.bx = releases_[b];
      regs.cx = static_cast<uint16_t>(releaseX_[b]);
      regs.dx = static_cast<uint16_t>(releaseY_[b]);
      releases_[b] = 0;
      break;
    }
    case 9:
      hotX_ = static_cast<int16_t>(regs.bx);
      hotY_ = static_cast<int16_t>(regs.cx);
      // With no masks passed, the hot spot changes and the shape stays.
      if (regs.esdx) {
        std::copy(regs.esdx, regs.esdx + 16, screenMask_.begin());
        std::copy(regs.esdx + 16, regs.esdx + 32, cursorMask_.begin());
      }
      break;
    default: break;
  }
}

void MouseDriverState::moveTo(int x, int y) {
  x = std::clamp(x, 0, maxX_);
  y = std::clamp(y, 0, maxY_);
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  ++serial_;
}

// A repeated press of a held button is ignored. The position stored is the current one, so a move
// must be reported before its press. The count stops at 0x7FFF instead of wrapping.
void MouseDriverState::press(Button button) {
  const uint8_t bit = static_cast<uint8_t>(1u << button);
  if (buttons_ & bit) return;
  buttons_ |= bit;
  if (presses_[button] < 0x7FFF) ++presses_[button];
  pressX_[button] = x_;
  pressY_[button] = y_;
  ++serial_;
}

void MouseDriverState::release(Button button) {
  const uint8_t bit = static_cast<uint8_t>(1u << button);
  if (!(buttons_ & bit)) return;
  buttons_ &= static_cast<uint8_t>(~bit);
  if (releases_[button] < 0x7FFF) ++releases_[button];
  releaseX_[button] = x_;
  releaseY_[button] = y_;
  ++serial_;
}

}  // namespace pc
