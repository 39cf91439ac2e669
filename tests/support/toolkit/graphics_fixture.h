#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/picture/screen_pixels.h"
#include "tests/support/toolkit/fixture_support.h"
#include "toolkit/core/event.h"
#include "toolkit/core/panel.h"
#include "toolkit/mouse/mouse.h"

namespace test {

// Paints the screen with a pattern of every colour, so that nothing drawn over it or
// restored on it can go unnoticed.
void paintPattern();
// The driver's current graphics cursor is this shape.
bool cursorIs(const CursorShape& shape);

// A fresh headless machine with the graphics toolkit started (mouse optional, driver
// present, sans-serif font) and ended after each test.
class GraphicsToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Queues input script lines, each followed by idle polls so that each step is seen
  // on its own however many mouse queries the code between them makes.
  void script(const std::string& lines);
  // Polls the desktop's loop once and moves `next` into `code`, as the main loop does.
  void pass();
  // Passes until the queued script is used up and what it produced is dispatched.
  void passUntilScriptDone();
  // Dispatches one key to the current target, as the main loop would.
  void key(int16_t code);
};

}  // namespace test
