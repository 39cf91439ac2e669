#include "tests/toolkit/controls/controls_fixture.h"

#include <cstring>

#include "platform/pc_memory.h"
#include "tests/support/screen_text.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

constexpr int kPassLimit = 400;

std::string rectText(const Canvas* c) {
  return std::to_string(c->left()) + "," + std::to_string(c->top()) + " " + std::to_string(c->width()) + "x" +
         std::to_string(c->height());
}

void startToolkit(const pc::headless::Options& options) {
  pc::headless::reset(options);
  toolkitStart(2, colorSchemes[1]);
  desktop->window->clear(0xB1, 0x07);
}

}  // namespace

Screen screenCells() {
  Screen cells;
  std::memcpy(cells.data(), pc::farPointer(pc::kColorTextSegment, 0), cells.size());
  return cells;
}

std::string describeScreen() {
  std::string out = screenText() + "\n";
  for (int row = 0; row < 25; ++row) out += attrRun(0, row, 80) + "\n";
  return out;
}

std::string repeat(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string uniform(const char* hex, int count) {
  std::string out = hex;
  for (int i = 1; i < count; ++i) out += std::string(" ") + hex;
  return out;
}

std::string frameOf(const Interactor* i) { return rectText(i->window->frame()); }

std::string clientOf(const Interactor* i) { return rectText(i->window->client()); }

void ControlsTest::SetUp() { startToolkit({}); }

void ControlsTest::TearDown() { toolkitEnd(); }

void ControlsTest::restart(const pc::headless::Options& options) {
  toolkitEnd();
  startToolkit(options);
}

Dialog* ControlsTest::openDialog(int16_t x, int16_t y, int16_t w, int16_t h) {
  auto* dialog = new Dialog(0x11, kDialogFlags, grey());
  dialog->resize(w, h);
  dialog->insert(desktop, x, y);
  return dialog;
}

void ControlsTest::script(const std::string& lines) {
  std::string slow;
  size_t start = 0;
  for (size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
    if (!slow.empty()) slow += "idle 5\n";
    slow += lines.substr(start, end - start) + "\n";
  }
  std::string error;
  ASSERT_TRUE(pc::headless::queueScript(slow, &error)) << error;
}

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
    if (done()) return true;
    pass(manager, e);
  }
  return done();
}

}  // namespace test
