#pragma once
#include <array>
#include <cstdint>

#include "platform/mouse_driver.h"

namespace pc {

// What the resident driver keeps: position in driver units, buttons, press and
// release counters per button (each query of a counter resets it), the show/hide
// counter (the cursor shows while it is 0; it starts at -1) and the graphics cursor.
class MouseDriverState {
 public:
  enum Button { Left = 0, Right = 1, Middle = 2 };

  void setInstalled(bool installed) { installed_ = installed; }
  bool installed() const { return installed_; }
  // Largest x and y the pointer can reach: 639 x 199 in text modes, 639 x 479 in graphics.
  void setRange(int maxX, int maxY);

  void handle(MouseRegisters& regs);

  // Reports from the back end, in driver units.
  void moveTo(int x, int y);
  void press(Button button);
  void release(Button button);

  bool cursorShown() const { return installed_ && showCounter_ == 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  uint8_t buttons() const { return buttons_; }
  int hotX() const { return hotX_; }
  int hotY() const { return hotY_; }
  const std::array<uint16_t, 16>& screenMask() const { return screenMask_; }
  const std::array<uint16_t, 16>& cursorMask() const { return cursorMask_; }
  // Increments whenever a report changes position or buttons.
  uint32_t serial() const { return serial_; }

 private:
  void reset();

  bool installed_ = false;
  int maxX_ = 639;
  int maxY_ = 199;
  int x_ = 0;
  int y_ = 0;
  uint8_t buttons_ = 0;
  std::array<uint16_t, 3> presses_{};
  std::array<uint16_t, 3> releases_{};
  std::array<int, 3> pressX_{}, pressY_{}, releaseX_{}, releaseY_{};
  int showCounter_ = -1;
  int hotX_ = 0;
  int hotY_ = 0;
  std::array<uint16_t, 16> screenMask_{};
  std::array<uint16_t, 16> cursorMask_{};
  uint32_t serial_ = 0;
};

}  // namespace pc
