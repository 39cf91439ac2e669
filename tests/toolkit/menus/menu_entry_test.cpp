/*
 * Checks single menu entries: how they join a list, cut their labels, light up, run their action
 * and hand on the codes they do not use. The traced classes log a call and then pass it to their
 * base class, so the real behaviour still runs. What they log goes to keyLog, while actions that
 * ran show up in chosen(). Events are filled in by hand and sent with dispatch, or given straight
 * to onKey when the forwarding itself is under test.
 */
#include "toolkit/menus/menu_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/text/video_text.h"
#include "tests/toolkit/menus/menu_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/bar_menu.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu.h"
#include "toolkit/menus/submenu_entry.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

using Labels = std::vector<std::string>;
using Log = std::vector<std::string>;

// Shared by the traced classes and kept from one test to the next, so it must be cleared before
// each step whose calls are compared.
Log keyLog;

std::string hex(int16_t code) {
  char text[8];
  // The cast stops sign extension; a code of 0x8000 or more would otherwise print eight digits,
  // and the buffer holds seven.
  std::snprintf(text, sizeof text, "%04X", static_cast<uint16_t>(code));
  return text;
}

// Menus and entries that log which of them received onKey and onEnter.
class TracedMenu : public Menu {
 public:
  explicit TracedMenu(EntryList* entries) : Menu(entries, 1, 0, 1, 15, 0, 0x11, 0x05, appPalette) {}
  void onKey(Event* e) override {
    // Logged before the base class acts, so the log shows calls in the order they arrived, even if
    // handling one leads to another.
    keyLog.push_back("menu onKey " + hex(e->code));
    Menu::onKey(e);
  }
};

class TracedBar : public BarMenu {
 public:
  explicit TracedBar(EntryList* entries) : BarMenu(entries, 80, 3, appPalette) {}
  void onKey(Event* e) override {
    keyLog.push_back("bar onKey " + hex(e->code));
    BarMenu::onKey(e);
  }
};

class TracedEntry : public MenuEntry {
 public:
  explicit TracedEntry(const char* label) : MenuEntry(label, recordAction) {}
  void onEnter(Event* e) override {
    keyLog.push_back(std::string(label) + " onEnter");
    MenuEntry::onEnter(e);
  }
};

class TracedSubmenuEntry : public SubmenuEntry {
 public:
  // These entries have no pull-down. The test puts their bar straight on the desktop and not in a
  // menu bar, so choosing one opens nothing.
  explicit TracedSubmenuEntry(const char* label) : SubmenuEntry(label, nullptr) {}
  void onEnter(Event* e) override {
    keyLog.push_back(std::string(label) + " onEnter");
    SubmenuEntry::onEnter(e);
  }
};

using EntryTest = MenuTest;

// The list keeps a pointer to its last entry, whose nextEntry is the first. A lone X therefore
// follows itself, and after Y is appended the walk from Y goes to X and back to Y.
TEST_F(EntryTest, AppendingKeepsTheOrderInARingThatCloses) {
  EntryList list;
  EXPECT_EQ(list.last, nullptr);
  EXPECT_EQ(list.first(), nullptr);
  MenuEntry x("X", recordAction), y("Y", recordAction), z("Z", recordAction);
  struct Step {
    MenuEntry* appended;
    Labels ring;  // from the first entry, once round
  } const steps[] = {{&x, {"X"}}, {&y, {"X", "Y"}}, {&z, {"X", "Y", "Z"}}};
  for (const Step& step : steps) {
    list.append(step.appended);
    EXPECT_EQ(list.last, step.appended);
    EXPECT_EQ(labels(&list), step.ring);
    // Following nextEntry from the last entry comes back to it after exactly one round.
    MenuEntry* walker = list.last;
    for (size_t i = 0; i < step.ring.size(); ++i) {
      walker = walker->nextEntry;
      EXPECT_EQ(walker->label, step.ring[i]);
    }
    EXPECT_EQ(walker, list.last);
  }
}

TEST_F(EntryTest, LabelsAreCutTo39CharactersAndSizeTheEntry) {
  const std::string long45(45, 'L');
  struct Case {
    std::string label;
    std::string stored;
  } const cases[] = {
      {"", ""},
      {"Open", "Open"},
      {std::string(39, 'a'), std::string(39, 'a')},
      {std::string(40, 'b'), std::string(39, 'b')},
      {long45, long45.substr(0, 39)},
  };
  for (const Case& c : cases) {
    MenuEntry entry(c.label.c_str(), recordAction);
    EXPECT_EQ(std::string(entry.label), c.stored) << c.label.size() << " characters";
    // The window is sized from the stored label, not the one passed in: 45 characters give a width
    // of 39, and an empty label gives 0.
    EXPECT_EQ(entry.window->client()->width(), static_cast<int16_t>(c.stored.size())) << c.label.size();
    EXPECT_EQ(entry.window->client()->height(), 1);
    EXPECT_EQ(entry.window->frameCount(), 0);
    EXPECT_EQ(entry.window->flags(), 0);
  }
}

// Column menu at (10, 5): client 11..25 x 6..8, entries "One", "Two", "Three".
class InsertedEntryTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    list = makeList({"One", "Two", "Three"});
    menu = new TracedMenu(list);
    menu->insert(desktop, 10, 5);
    // keyLog may still hold calls from an earlier test or from the insertion.
    keyLog.clear();
  }

  EntryList* list = nullptr;
  Menu* menu = nullptr;
};

// The label "Two" is 3 cells wide, but the highlight fills the menu's 15 columns. Moving the
// target on has to restore all 15 and keep the text.
TEST_F(InsertedEntryTest, AnActiveEntryIsLitAcrossTheWholeLine) {
  const std::string plain = attrRun(11, 7, 15);
  EXPECT_EQ(plain, "30 30 30 30 30 30 30 30 30 30 30 30 30 30 30");
  entry(list, "Two")->setTarget(&e);
  EXPECT_EQ(rowText(7, 11, 15), "Two            ");
  EXPECT_EQ(attrRun(11, 7, 15), "70 70 70 70 70 70 70 70 70 70 70 70 70 70 70");
  EXPECT_EQ(attrRun(11, 6, 15), plain) << "the other lines stay as they were";
  entry(list, "Three")->setTarget(&e);
  EXPECT_EQ(attrRun(11, 7, 15), plain);
  EXPECT_EQ(rowText(7, 11, 15), "Two            ");
  EXPECT_EQ(attrRun(11, 8, 15), "70 70 70 70 70 70 70 70 70 70 70 70 70 70 70");
}

TEST_F(InsertedEntryTest, EnterOrAReleaseRunsTheActionOnlyWhenTheEntryIsActive) {
  MenuEntry* two = entry(list, "Two");
  for (int16_t code : {static_cast<int16_t>(pc::keys::Enter), MOUSE_LUP}) {
    two->setTarget(&e);
    // The code is set again for each dispatch, so nothing depends on what an earlier one left in
    // the event.
    e.code = code;
    two->dispatch(&e);
    EXPECT_EQ(chosen(), Labels{"Two"}) << hex(code);
    EXPECT_EQ(e.target, two);
    chosen().clear();

    // The target without being selected: the code only takes the target away.
    two->unselect(&e);
    // Sets the target by hand, without setTarget, which gives an entry that is the target while
    // its active flag is 0.
    e.target = two;
    e.code = code;
    two->dispatch(&e);
    EXPECT_TRUE(chosen().empty()) << hex(code);
    EXPECT_EQ(e.target, nullptr);
    EXPECT_EQ(two->active, 0);
  }
}

// The entry does not close anything itself: it gives up its highlight, makes the menu the target
// and leaves Esc in e.next for the menu to receive.
TEST_F(InsertedEntryTest, EscHandsTheTargetToTheMenuAndPostsEsc) {
  MenuEntry* two = entry(list, "Two");
  two->setTarget(&e);
  e.code = pc::keys::Esc;
  two->dispatch(&e);
  EXPECT_EQ(e.target, menu);
  EXPECT_EQ(static_cast<uint16_t>(e.next), pc::keys::Esc);
  EXPECT_EQ(two->active, 0);
  EXPECT_EQ(attrRun(11, 7, 3), "30 30 30");
}

// Used for both kinds of entry. Enter is left out because neither forwards it, and the submenu
// test skips Down, which such an entry handles itself.
const int16_t kForwardedCodes[] = {
    static_cast<int16_t>(pc::keys::Up),
    static_cast<int16_t>(pc::keys::Down),
    static_cast<int16_t>(pc::keys::Left),
    static_cast<int16_t>(pc::keys::Right),
    static_cast<int16_t>(pc::keys::Tab),
    static_cast<int16_t>(pc::keys::ShiftUp),
    static_cast<int16_t>(pc::keys::AltS),
    0x1E61 /* a */,
    MOUSE_RPRESSED,
};

TEST_F(InsertedEntryTest, EveryCodeButEnterGoesToTheMenu) {
  auto* traced = new TracedEntry("Traced");
  list->append(traced);
  // The menu is already on the desktop, so an entry appended now has to be inserted separately.
  traced->insert(menu, 0, 3);
  traced->setTarget(&e);
  for (int16_t code : kForwardedCodes) {
    keyLog.clear();
    e.code = code;
    traced->onKey(&e);
    // Comparing the whole log also shows that no onEnter slipped in beside the forwarded code.
    EXPECT_EQ(keyLog, Log{"menu onKey " + hex(code)});
  }
  keyLog.clear();
  e.code = pc::keys::Enter;
  traced->onKey(&e);
  EXPECT_EQ(keyLog, Log{"Traced onEnter"});
}

TEST_F(EntryTest, ASubmenuEntryChoosesOnEnterAndDownAndForwardsTheRest) {
  EntryList* list = makeList({});
  auto* first = new TracedSubmenuEntry("First");
  list->append(first);
  list->append(new TracedSubmenuEntry("Second"));
  auto* bar = new TracedBar(list);
  bar->insert(desktop, 0, 0);
  first->setTarget(&e);
  for (int16_t code : kForwardedCodes) {
    if (code == static_cast<int16_t>(pc::keys::Down)) continue;
    keyLog.clear();
    e.code = code;
    first->onKey(&e);
    ASSERT_FALSE(keyLog.empty()) << hex(code);
    // The first record alone is compared here, since the bar's own handling may log more after it.
    EXPECT_EQ(keyLog.front(), "bar onKey " + hex(code));
    first->setTarget(&e);  // Left and Right moved on to the other entry
  }
  for (uint16_t code : {pc::keys::Enter, pc::keys::Down}) {
    keyLog.clear();
    e.code = static_cast<int16_t>(code);
    first->onKey(&e);
    // The bar must not appear in the log: Enter and Down are used up by the entry.
    EXPECT_EQ(keyLog, Log{"First onEnter"}) << hex(static_cast<int16_t>(code));
  }
}

}  // namespace
}  // namespace test
