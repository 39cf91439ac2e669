/*
 * Starts the graphics toolkit on a reset headless machine for a test, and ends it afterwards.
 * Input is queued first, as a script or as a single key, and the test then drives the desktop's
 * loop by hand. A pass leaves the code it read in the shared theEvent, and the next pass
 * dispatches it, which is why the helpers run extra passes after the last input.
 */
#include "tests/support/toolkit/graphics_fixture.h"

#include <algorithm>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/windows/window.h"

namespace test {

// Diagonal stripes of all 16 colours, 3 pixels wide.
void paintPattern() {
  // Pixel (4, 5) gets 9 / 3 % 16 = 3; the stripes repeat after 48 pixels.
  for (int y = 0; y < pc::Framebuffer::kHeight; ++y)
    for (int x = 0; x < pc::Framebuffer::kWidth; ++x)
      putpixel(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>((x + y) / 3 % 16));
}

bool cursorIs(const CursorShape& shape) {
  const pc::MouseDriverState& driver = pc::Machine::get().mouse();
  // The driver's masks set the length compared, so the shape's masks must hold at least as many
  // words.
  return driver.hotX() == shape.hotX && driver.hotY() == shape.hotY &&
         std::equal(driver.screenMask().begin(), driver.screenMask().end(), shape.screenMask) &&
         std::equal(driver.cursorMask().begin(), driver.cursorMask().end(), shape.cursorMask);
}

void GraphicsToolkitTest::SetUp() {
  pc::headless::reset();
  int16_t driver = DETECT;
  int16_t mode = 0;
  toolkitStart(2, driver, mode, PCSUITE_BGI_DIR, SANS_SERIF_FONT);
}

void GraphicsToolkitTest::TearDown() { toolkitEnd(); }

void GraphicsToolkitTest::script(const std::string& lines) { queueSteppedScript(lines, ScriptEnd::kAfterIdle); }

void GraphicsToolkitTest::pass() {
  desktop->children->poll(&theEvent);
  theEvent.code = theEvent.next;
}

void GraphicsToolkitTest::passUntilScriptDone() {
  // The limit makes a script that is not used up fail the assertion below instead of hanging the
  // test.
  for (int guard = 0; guard < 2000 && !pc::headless::scriptDone(); ++guard) pass();
  ASSERT_TRUE(pc::headless::scriptDone());
  // The last step's code is dispatched one pass after it was read.
  pass();
  pass();
}

// A code still pending is dispatched first, then the key is read, then dispatched.
void GraphicsToolkitTest::key(int16_t code) {
  pc::headless::pushKey(static_cast<uint16_t>(code));
  pass();
  pass();
  pass();
}

}  // namespace test
