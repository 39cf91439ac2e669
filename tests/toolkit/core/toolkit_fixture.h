#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/toolkit/fixture_support.h"
#include "toolkit/core/event.h"
#include "toolkit/core/panel.h"

namespace test {

constexpr int16_t kPanelFlags = 0x01C7;  // the demos' flags: windowFlags with RESIZABLE
constexpr int16_t kPlainFlags = 0x0107;  // save-under, close box, shadow, resizable; no outline

// A panel that records every swap of its window on the screen, the moves and resizes
// it is asked for, and the hooks the loop calls, in a log shared by a test.
class TracedPanel : public Panel {
 public:
  TracedPanel(std::string name, std::vector<std::string>* log, int16_t flags = kPanelFlags,
              const uint8_t* palette = nullptr);

  void moveTo(int16_t x, int16_t y) override;
  void resizeTo(int16_t w, int16_t h) override;
  void swapImage() override;
  void onEnter(Event* e) override;
  void onIdle(Event* e) override;
  void onLeftPress(Event* e) override;
  void onKey(Event* e) override;

  std::string name;
  std::vector<std::string>* log;
  bool countIdle = false;
  int idleCount = 0;
  // At the last left press: whether this panel was the target and on top of its siblings.
  bool targetAtPress = false;
  bool topAtPress = false;
};

// A fresh headless machine with the toolkit started (mouse mode 2, a driver present)
// and the desktop shaded; the toolkit is ended after each test.
class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A panel of client size w x h inserted into parent at (x, y) of its client.
  Panel* open(Interactor* parent, int16_t x, int16_t y, int16_t w, int16_t h, int16_t flags = kPanelFlags);
  TracedPanel* openTraced(const std::string& name, Interactor* parent, int16_t x, int16_t y, int16_t w, int16_t h,
                          int16_t flags = kPanelFlags);
  // Queues input script lines that the next input polls deliver, one step a poll.
  void script(const std::string& lines);
  // The same with idle polls after every line, so that each step is seen on its own
  // however many mouse queries the code between them makes.
  void slowScript(const std::string& lines);
  // Polls the desktop's loop once and moves `next` into `code`, as the main loop does.
  void pass();
  // Passes until the queued script is used up and the codes it produced are dispatched.
  void passUntilScriptDone();

  std::vector<std::string> log;
};

}  // namespace test
