#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/toolkit/fixture_support.h"
#include "toolkit/core/event.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu_entry.h"
#include "toolkit/menus/pulldown_menu.h"

class Interactor;
class Menu;
class MenuBar;

namespace test {

// The labels of the entries whose action ran, in order (reset by each test).
std::vector<std::string>& chosen();
// An action that records its entry's label.
void recordAction(MenuEntry& entry, Event& e);

// A fresh headless machine with a mouse, the toolkit started in the cyan scheme
// (copied into appPalette, as the demos do) and the desktop shaded. Lists and menus
// made through the fixture are released at the end, inserted or not.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A list of new recording entries with these labels.
  EntryList* makeList(std::initializer_list<const char*> labels);
  // Keeps a menu that may never be inserted, so that it is released at the end.
  template <typename M>
  M* keep(M* menu) {
    menus_.push_back(menu);
    return menu;
  }
  // The entry of a list with this label; fails the test when there is none.
  static MenuEntry* entry(const EntryList* list, const std::string& label);
  // The labels of a list, following the ring once from the first entry.
  static std::vector<std::string> labels(const EntryList* list);

  // One turn of the main loop: a poll, then `next` becomes `code`.
  void pass();
  // A key straight into the keyboard buffer, then the passes that read and dispatch it.
  void key(uint16_t code);
  // Passes until no key waits and every code read or posted has been dispatched.
  void settle();
  // Input script lines, each followed by idle polls so that each lands in its own
  // pass; then passes until the script is used up and its codes are dispatched.
  void slowScript(const std::string& lines);

  // The label of the active entry of a menu, "" when none is.
  static std::string activeLabel(const Menu* menu);
  // The target's label when it is an entry, else "menu", "bar", "none" or "other".
  std::string targetName() const;

  Event& e = theEvent;
  std::vector<std::unique_ptr<EntryList>> lists_;
  std::vector<Interactor*> menus_;
};

// A pull-down that logs, under its first entry's label, when it is inserted,
// reopened and closed.
class TracedPulldown : public PulldownMenu {
 public:
  TracedPulldown(std::string name, std::vector<std::string>* log, EntryList* entries);

  void insert(Interactor* p, int16_t x, int16_t y) override;
  void reopenAt(int16_t x, int16_t y) override;
  void onEscape(Event* e) override;

  std::string name;
  std::vector<std::string>* log;
};

// The menubar demo's arrangement, with recording actions: pull-downs File (5 entries),
// Edit (3) and View (2) of client width 15, style 0x11, windowFlags and appPalette, a
// bar of the three with gap 3, in an 80 x 25 menu bar whose client is shaded.
class MenuBarTest : public MenuTest {
 protected:
  void SetUp() override;

  EntryList* fileList = nullptr;
  EntryList* editList = nullptr;
  EntryList* viewList = nullptr;
  EntryList* barList = nullptr;
  TracedPulldown* fileMenu = nullptr;
  TracedPulldown* editMenu = nullptr;
  TracedPulldown* viewMenu = nullptr;
  MenuBar* menuBar = nullptr;
  std::vector<std::string> log;  // of the pull-downs
};

}  // namespace test
