#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "toolkit/display/cell_image.h"
#include "toolkit/display/rect.h"

// A fresh headless screen covered with a pattern in which neighbouring cells differ
// in character and attribute, so that any cell a window forgets to put back shows.
class WindowFixture : public ::testing::Test {
 protected:
  using Screen = std::vector<uint8_t>;

  void SetUp() override {
    pc::headless::reset();
    for (int16_t y = 0; y < 25; ++y)
      for (int16_t x = 0; x < 80; ++x) {
        uint8_t* cell = screenImage().cellAddress(x, y);
        cell[0] = static_cast<uint8_t>('a' + (x + 3 * y) % 26);
        cell[1] = static_cast<uint8_t>(0x10 + (x + y) % 0x60);
      }
    background = screen();
  }

  static Screen screen() {
    const uint8_t* cells = screenImage().base();
    return Screen(cells, cells + 80 * 25 * 2);
  }
  static uint8_t charAt(const Screen& s, int x, int y) { return s[(y * 80 + x) * 2]; }
  static uint8_t attrAt(const Screen& s, int x, int y) { return s[(y * 80 + x) * 2 + 1]; }

  // The cells that differ between two screens, as "(x,y)" items, for readable failures.
  static std::string differences(const Screen& a, const Screen& b) {
    std::string out;
    int shown = 0;
    for (int i = 0; i < 80 * 25; ++i)
      if ((a[i * 2] != b[i * 2] || a[i * 2 + 1] != b[i * 2 + 1]) && shown++ < 12)
        out += "(" + std::to_string(i % 80) + "," + std::to_string(i / 80) + ") ";
    return out;
  }

  static bool inside(const Rect& r, int x, int y) {
    return r.contains(static_cast<int16_t>(x), static_cast<int16_t>(y));
  }

  Screen background;
};
