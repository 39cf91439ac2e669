#pragma once
#include "tests/support/programs/expected_screen.h"

// What twowins shows after each key: window 1 (set 3, scheme 2) at (5, 5), later
// (30, 6); window 2 (set 2, scheme 1) at (47, 10); both over the cleared screen.
namespace test {

constexpr int kTwowinsSteps = 6;  // screens; the key after the last one ends the program

inline ExpectedScreen twowinsScreen(int keys) {
  ExpectedScreen p;
  const auto windowOne = [&p](int x, int y, bool withText) {
    p.framedWindow(x, y, 42, 17, 3, 0x4C, 0x40);
    if (withText) p.text(x + 1, y + 2, "Window 1", 0x40);
  };
  const auto windowTwo = [&p](bool withText) {
    p.framedWindow(47, 10, 32, 12, 2, 0x31, 0x30);
    if (withText) p.text(48, 12, "Window 2", 0x30);
  };
  switch (keys) {
    case 0: windowOne(5, 5, false); break;
    case 1:
      windowOne(5, 5, true);
      windowTwo(false);
      break;
    case 2:
      windowOne(5, 5, true);
      windowTwo(true);
      break;
    case 3:  // window 1 hidden
      windowTwo(true);
      break;
    case 4:  // window 2 hidden, window 1 shown at its new place
      windowOne(30, 6, true);
      break;
    default:  // window 2 shown again over window 1
      windowOne(30, 6, true);
      windowTwo(true);
      break;
  }
  return p;
}

}  // namespace test
