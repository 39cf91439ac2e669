#pragma once
#include <cstdint>

namespace pc {

// A pointer report from a back end, counted from 0: terminals report PC screen cells,
// a window pixels of the graphics screen, a script cells in text modes and pixels in
// graphics mode; a scripted press or release leaves the pointer where it is.
struct PointerReport {
  enum Action : uint8_t { Motion, Press, Release };
  enum Place : uint8_t { Cell, Pixel, ScreenUnit, Current };
  int16_t column = 0;  // x in the units of place
  int16_t row = 0;     // y
  Action action = Motion;
  uint8_t button = 0;  // Press, Release: 0 left, 1 right, 2 middle
  Place place = Cell;

  bool isTransition() const { return action != Motion; }
  bool operator==(const PointerReport&) const = default;
};

// One thing the user did: a key (BIOS code) or a pointer report.
struct InputEvent {
  enum Kind : uint8_t { Key, Pointer };
  Kind kind = Key;
  uint16_t key = 0;
  PointerReport pointer;

  static InputEvent ofKey(uint16_t code) {
    InputEvent event;
    event.key = code;
    return event;
  }
  static InputEvent ofPointer(PointerReport report) {
    InputEvent event;
    event.kind = Pointer;
    event.pointer = report;
    return event;
  }
  bool operator==(const InputEvent&) const = default;
};

}  // namespace pc
