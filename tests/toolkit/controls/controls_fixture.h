#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless/headless_control.h"
#include "tests/support/toolkit/fixture_support.h"
#include "toolkit/controls/dialog.h"
#include "toolkit/core/event.h"
#include "toolkit/windows/look_and_feel.h"

class EventManager;
class Interactor;

namespace test {

// The demos' dialog scheme: frame and text 0x70, lit controls 0x0F.
inline const uint8_t* grey() { return colorSchemes[3]; }
// The demos' dialog flags: save-under, close box, shadow, outline drag; no highlight.
constexpr int16_t kDialogFlags = 0x0047;

// piece written times times, and count attribute bytes of one value as attrRun writes them.
std::string repeat(const char* piece, int times);
std::string uniform(const char* hex, int count);

// A fresh headless machine with the toolkit started (mouse mode 2) on a desktop
// shaded with 0xB1 in 0x07; the toolkit is ended after each test.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ends the toolkit and starts it again on a machine with these options.
  void restart(const pc::headless::Options& options);
  // A dialog with w x h above its button row, inserted into the desktop at (x, y).
  Dialog* openDialog(int16_t x, int16_t y, int16_t w, int16_t h);
  // Input script lines with idle polls between them, so that every step is seen on
  // its own however many input queries one pass makes.
  void script(const std::string& lines);
  // One pass of a loop over `manager`: a poll, then `next` into `code`.
  void pass(EventManager* manager, Event* e = &theEvent);
  // Passes until the script is used up and the codes it produced are dispatched.
  void passUntilScriptDone(EventManager* manager, Event* e = &theEvent);
  // Passes until done() holds; false when it never does within a few hundred.
  bool passUntil(EventManager* manager, const std::function<bool()>& done, Event* e = &theEvent);
};

}  // namespace test
