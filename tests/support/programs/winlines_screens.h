#pragma once
#include "tests/support/programs/expected_screen.h"

// What winlines shows after each key: its window (set 3, scheme 2) with the shadow
// below and right, at (10, 5) and at last at (30, 6).
namespace test {

constexpr int kWinlinesKeys = 3;  // the third key shows the moved window and ends the program

inline ExpectedScreen winlinesScreen(int keys) {
  ExpectedScreen p;
  const auto window = [&p](int x, int y, const char* firstLine, const char* secondLine) {
    p.framedWindow(x, y, 42, 17, 3, 0x4C, 0x40);
    p.text(x + 1, y + 1, firstLine, 0x40);
    if (secondLine) p.text(x + 1, y + 2, secondLine, 0x40);
    p.darken(x + 1, y + 17, 43, 1);
    p.darken(x + 42, y + 1, 2, 16);
  };
  switch (keys) {
    case 0: window(10, 5, "Window 1", "Line 1"); break;
    case 1:  // scrolled up one row
      window(10, 5, "Line 1", nullptr);
      break;
    case 2:  // hidden: the cleared screen
      break;
    default: window(30, 6, "Line 1", nullptr); break;
  }
  return p;
}

}  // namespace test
