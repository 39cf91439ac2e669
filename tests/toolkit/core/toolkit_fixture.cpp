/*
 * Opens panels, feeds scripted input and steps the event loop for the toolkit tests, each on a
 * newly reset headless machine. A traced panel writes an entry to the fixture's log and then hands
 * the call on to Panel, so entries stand in the order the calls began. Tests queue a script first
 * and then make passes, which poll the desktop's loop and carry the next code forward.
 */
#include "tests/toolkit/core/toolkit_fixture.h"

#include "platform/headless/headless_control.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {

TracedPanel::TracedPanel(std::string name, std::vector<std::string>* log, int16_t flags, const uint8_t* palette)
    : Panel(0x11, flags, palette ? palette : colorSchemes[2]), name(std::move(name)), log(log) {}

void TracedPanel::moveTo(int16_t x, int16_t y) {
  log->push_back(name + " moveTo " + std::to_string(x) + "," + std::to_string(y));
  Panel::moveTo(x, y);
}

void TracedPanel::resizeTo(int16_t w, int16_t h) {
  log->push_back(name + " resizeTo " + std::to_string(w) + "x" + std::to_string(h));
  Panel::resizeTo(w, h);
}

void TracedPanel::swapImage() {
  // 'visible' still holds the state before the swap, so a visible panel is about to be hidden.
  log->push_back(name + (visible ? " hide" : " show"));
  Panel::swapImage();
}

void TracedPanel::onEnter(Event* e) {
  log->push_back(name + " onEnter");
  Panel::onEnter(e);
}

void TracedPanel::onIdle(Event* e) {
  // Idle calls are counted, not logged, so they do not clutter the log that tests compare.
  ++idleCount;
  Panel::onIdle(e);
}

void TracedPanel::onLeftPress(Event* e) {
  // Both are recorded before Panel handles the press, which may itself change the target or the
  // order.
  targetAtPress = e->target == this;
  topAtPress = parent && parent->children->top == this;
  log->push_back(name + " onLeftPress");
  Panel::onLeftPress(e);
}

void TracedPanel::onKey(Event* e) {
  // The cast keeps codes from 0x8000 up from printing as negative; 0x4D36 is logged as 19766.
  log->push_back(name + " onKey " + std::to_string(static_cast<uint16_t>(e->code)));
  Panel::onKey(e);
}

void ToolkitTest::SetUp() {
  pc::headless::reset();
  toolkitStart(2, colorSchemes[1]);
  // The shade differs from a blank cell, so cells wrongly left blank show up in comparisons.
  desktop->window->clear(0xB0, 0);
}

void ToolkitTest::TearDown() { toolkitEnd(); }

Panel* ToolkitTest::open(Interactor* parent, int16_t x, int16_t y, int16_t w, int16_t h, int16_t flags) {
  auto* panel = new Panel(0x11, flags, colorSchemes[2]);
  panel->resize(w, h);
  panel->insert(parent, x, y);
  return panel;
}

TracedPanel* ToolkitTest::openTraced(const std::string& name, Interactor* parent, int16_t x, int16_t y, int16_t w,
                                     int16_t h, int16_t flags) {
  auto* panel = new TracedPanel(name, &log, flags);
  panel->resize(w, h);
  panel->insert(parent, x, y);
  return panel;
}

void ToolkitTest::script(const std::string& lines) {
  std::string error;
  ASSERT_TRUE(pc::headless::queueScript(lines, &error)) << error;
}

void ToolkitTest::slowScript(const std::string& lines) { queueSteppedScript(lines, ScriptEnd::kAfterIdle); }

void ToolkitTest::pass() {
  desktop->children->poll(&theEvent);
  theEvent.code = theEvent.next;
}

void ToolkitTest::passUntilScriptDone() {
  // The guard ends the loop if the script never runs out; the assertion then reports it.
  for (int guard = 0; guard < 1000 && !pc::headless::scriptDone(); ++guard) pass();
  ASSERT_TRUE(pc::headless::scriptDone());
  // The last step's code is dispatched one pass after it was read.
  pass();
  pass();
}

}  // namespace test
