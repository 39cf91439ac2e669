#include "toolkit/controls/modal_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/controls/controls_fixture.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/core/keyboard.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// The next key that arrives, or 0 when none comes within a few polls.
int16_t nextKey() {
  int16_t key = 0;
  for (int poll = 0; poll < 50 && !key; ++poll) key = pollKey();
  return key;
}

// A dialog child that notes the Esc it is given and its own deletion.
class Probe : public Panel {
 public:
  Probe(std::vector<std::string>* log) : Panel(0, 0, grey()), log(log) { resize(4, 1); }
  ~Probe() override { log->push_back("deleted"); }
  void onEscape(Event* e) override {
    log->push_back("escape");
    Panel::onEscape(e);
  }
  std::vector<std::string>* log;
};

// A dialog at (23, 7) as the options demo has it: client (24, 8) 30 x 9, close box
// at (25, 7), a probe at client (1, 1) and "OK" at (34, 16). The loop runs on its own
// event record, not the main loop's.
class ModalLoopTest : public ControlsTest {
 protected:
  enum class Who { Nobody, TheDialog, TheButton, TheProbe };

  void SetUp() override {
    ControlsTest::SetUp();
    build();
  }

  // A fresh machine with these options, and a fresh dialog on it.
  void rebuild(const pc::headless::Options& options) {
    restart(options);
    build();
  }

  void build() {
    e = Event{};
    log.clear();
    before = screenCells();
    dialog = openDialog(23, 7, 30, 5);
    probe = new Probe(&log);
    probe->insert(dialog, 1, 1);
    ok = new PushButton("OK", grey());
    ok->insert(dialog, 10, 9);
  }

  void target(Who who) {
    Interactor* const targets[] = {nullptr, dialog, ok, probe};
    if (Interactor* t = targets[static_cast<int>(who)]) t->setTarget(&e);
  }

  Screen before{};
  Dialog* dialog = nullptr;
  Probe* probe = nullptr;
  PushButton* ok = nullptr;
  Event e;
  std::vector<std::string> log;
};

TEST_F(ModalLoopTest, EndsOnEscToTheDialogOrOnAltXAndDeletesTheDialog) {
  struct Case {
    const char* name;
    Who start;
    const char* input;
    int16_t code;
    int16_t next;
  };
  const Case cases[] = {
      {"Esc on the dialog", Who::TheDialog, "key Esc\n", KEY_ESC, 0},
      {"Enter on OK", Who::TheButton, "key Enter\n", KEY_ESC, 0},
      {"a click on the close box", Who::Nobody, "click left 25 7\n", KEY_ESC, 0},
      {"Alt-X on a child", Who::TheProbe, "key Alt+X\n", KEY_ALT_X, KEY_ALT_X},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild({});
    target(c.start);
    script(c.input);
    runModalLoop(dialog, &e, false);
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(e.next, c.next);
    EXPECT_EQ(e.target, nullptr) << "nothing deleted stays the target";
    EXPECT_EQ(log, std::vector<std::string>{"deleted"});
    EXPECT_EQ(screenCells(), before) << describeScreen();
  }
}

// runModalDialog answers which button ended the loop and keeps the dialog, closed,
// until the caller deletes it. A click on the close box while OK is the target is no
// choice of OK.
TEST_F(ModalLoopTest, TheDialogVersionAnswersTheButtonChosenAndKeepsTheDialog) {
  struct Case {
    const char* name;
    Who start;
    const char* input;
    const char* chosen;  // the label of the button answered, or nullptr
    int16_t code;
  };
  const Case cases[] = {
      {"Enter on OK", Who::TheButton, "key Enter\n", "OK", KEY_ESC},
      {"a click on Cancel", Who::Nobody, "click left 45 16\n", "Cancel", KEY_ESC},
      {"Esc on the dialog", Who::TheDialog, "key Esc\n", nullptr, KEY_ESC},
      {"a click on the close box", Who::TheButton, "click left 25 7\n", nullptr, KEY_ESC},
      {"Alt-X on OK", Who::TheButton, "key Alt+X\n", nullptr, KEY_ALT_X},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild({});
    auto* cancel = new PushButton("Cancel", grey());
    cancel->insert(dialog, 20, 9);
    target(c.start);
    script(c.input);
    PushButton* chosen = runModalDialog(dialog, &e, false);
    EXPECT_EQ(chosen ? chosen->label : "nothing", std::string(c.chosen ? c.chosen : "nothing"));
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(e.target, nullptr);
    EXPECT_TRUE(log.empty()) << "the dialog is kept";
    EXPECT_EQ(dialog->visible, c.code == KEY_ALT_X) << "Esc closes it";
    delete dialog;
    EXPECT_EQ(log, std::vector<std::string>{"deleted"});
    EXPECT_EQ(screenCells(), before) << describeScreen();
  }
}

TEST_F(ModalLoopTest, EscOnAChildOnlyUnselectsItAndEscWithNoTargetDoesNothing) {
  target(Who::TheProbe);
  script("key Esc\nkey Esc\nclick left 40 9\nkey Esc\n");
  runModalLoop(dialog, &e, false);
  EXPECT_TRUE(pc::headless::scriptDone()) << "the loop ran until the last Esc";
  EXPECT_EQ(e.code, KEY_ESC);
  EXPECT_EQ(log, (std::vector<std::string>{"escape", "deleted"}));
}

// The wait swallows the release of a click on the close box: it waits only while the
// left button is still down, so an Esc typed with the button up goes on at once.
TEST_F(ModalLoopTest, AfterEscItCanWaitForTheLeftButtonToBeReleased) {
  struct Case {
    bool waitForRelease;
    bool mouse;
    bool byCloseBox;  // a press held on the close box, else the Esc key
    bool waited;
  };
  for (const Case& c : {Case{true, true, true, true}, Case{true, true, false, false}, Case{false, true, true, false},
                        Case{true, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "waitForRelease " << c.waitForRelease << ", mouse " << c.mouse
                                    << ", by the close box " << c.byCloseBox);
    rebuild({.mouseInstalled = c.mouse});
    target(Who::TheDialog);
    script(std::string(c.byCloseBox ? "move 25 7\npress left\n" : "key Esc\n") + "key Tab\nrelease left\n");
    runModalLoop(dialog, &e, c.waitForRelease);
    EXPECT_EQ(pc::headless::scriptDone(), c.waited);
    EXPECT_EQ(e.next, 0);
    EXPECT_EQ(nextKey(), KEY_TAB) << "a key typed meanwhile stays for later";
  }
}

}  // namespace
}  // namespace test
