/*
 * Starts and ends the text-mode toolkit around a control test and gives the test a hand-driven
 * event loop. Queued script lines are consumed as the passes poll an event manager, which may be
 * the desktop's or a dialog's own. A pass copies next into code, so a code read in one pass is
 * dispatched in a later one.
 */
#include "tests/toolkit/controls/controls_fixture.h"

#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// Bounds both waiting loops, so that a missing event fails a test instead of hanging it.
constexpr int kPassLimit = 400;

void startToolkit(const pc::headless::Options& options) {
  pc::headless::reset(options);
  toolkitStart(2, colorSchemes[1]);
  desktop->window->clear(0xB1, 0x07);
}

}  // namespace

std::string repeat(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// uniform("70", 3) gives "70 70 70"; the first value is written before the loop, so a count of 0
// still gives one.
std::string uniform(const char* hex, int count) {
  std::string out = hex;
  for (int i = 1; i < count; ++i) out += std::string(" ") + hex;
  return out;
}

void ControlsTest::SetUp() { startToolkit({}); }

void ControlsTest::TearDown() { toolkitEnd(); }

void ControlsTest::restart(const pc::headless::Options& options) {
  // The toolkit has to end before startToolkit resets the machine under it.
  toolkitEnd();
  startToolkit(options);
}

Dialog* ControlsTest::openDialog(int16_t x, int16_t y, int16_t w, int16_t h) {
  auto* dialog = new Dialog(0x11, kDialogFlags, grey());
  dialog->resize(w, h);
  dialog->insert(desktop, x, y);
  return dialog;
}

void ControlsTest::script(const std::string& lines) { queueSteppedScript(lines, ScriptEnd::kAtLastLine); }

void ControlsTest::pass(EventManager* manager, Event* e) {
  manager->poll(e);
  e->code = e->next;
}

void ControlsTest::passUntilScriptDone(EventManager* manager, Event* e) {
  for (int guard = 0; guard < kPassLimit && !pc::headless::scriptDone(); ++guard) pass(manager, e);
  ASSERT_TRUE(pc::headless::scriptDone());
  // A click whose steps all came in one poll is read as a press, which is dispatched,
  // then as a release at the next poll, which is dispatched after it.
  for (int settle = 0; settle < 4; ++settle) pass(manager, e);
}

bool ControlsTest::passUntil(EventManager* manager, const std::function<bool()>& done, Event* e) {
  for (int guard = 0; guard < kPassLimit; ++guard) {
    // Checked before polling, so a condition that already holds consumes no input.
    if (done()) return true;
    pass(manager, e);
  }
  return done();
}

}  // namespace test
