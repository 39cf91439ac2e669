/*
 * Builds a headless toolkit session for each menu test and drives its event loop by hand. Keys and
 * script lines enter through the emulated machine, a pass polls the desktop's children with the
 * one shared event, and passes repeat until nothing is pending. Results come back through the
 * label list that entry actions append to and through the log of the traced pull-downs. The base
 * SetUp must run first, since it starts the toolkit and fills the palette given to the menus.
 */
#include "tests/toolkit/menus/menu_fixture.h"

#include <cstring>
#include <string>

#include "platform/bios_keyboard.h"
#include "platform/headless/headless_control.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/bar_menu.h"
#include "toolkit/menus/menu.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pulldown_menu.h"
#include "toolkit/menus/submenu_entry.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {

// The list lives as long as the test program, so SetUp has to empty it.
std::vector<std::string>& chosen() {
  static std::vector<std::string> labels;
  return labels;
}

void recordAction(MenuEntry& entry, Event&) { chosen().push_back(entry.label); }

void MenuTest::SetUp() {
  pc::headless::reset();
  chosen().clear();
  std::memcpy(appPalette, colorSchemes[1], sizeof appPalette);
  toolkitStart(2, appPalette);
  desktop->window->clear(0xB1, 0x04);
}

// Entries and menus never inserted belong to nobody in the tree; everything else
// goes with the desktop.
void MenuTest::TearDown() {
  // Parents are read before anything is deleted and before toolkitEnd releases the tree. A menu
  // inserts its entries only when it is inserted itself, so an unused menu and its entries are all
  // loose.
  std::vector<Interactor*> loose;
  for (const auto& list : lists_)
    list->forEach([&](MenuEntry& entry) {
      if (!entry.parent) loose.push_back(&entry);
    });
  for (Interactor* menu : menus_)
    if (!menu->parent) loose.push_back(menu);
  for (Interactor* i : loose) delete i;
  toolkitEnd();
  std::memcpy(appPalette, colorSchemes[4], sizeof appPalette);
}

EntryList* MenuTest::makeList(std::initializer_list<const char*> labels) {
  lists_.push_back(std::make_unique<EntryList>());
  for (const char* label : labels) lists_.back()->append(new MenuEntry(label, recordAction));
  return lists_.back().get();
}

MenuEntry* MenuTest::entry(const EntryList* list, const std::string& label) {
  MenuEntry* found = nullptr;
  list->forEach([&](MenuEntry& item) {
    // The walk goes on after a match, so of two equal labels the last wins.
    if (label == item.label) found = &item;
  });
  // Does not stop the test: null is still returned.
  EXPECT_NE(found, nullptr) << "no entry " << label;
  return found;
}

std::vector<std::string> MenuTest::labels(const EntryList* list) {
  std::vector<std::string> out;
  list->forEach([&](MenuEntry& item) { out.emplace_back(item.label); });
  return out;
}

void MenuTest::pass() {
  desktop->children->poll(&e);
  e.code = e.next;
}

void MenuTest::key(uint16_t code) {
  pc::headless::pushKey(code);
  settle();
}

void MenuTest::settle() {
  // The limit turns an endless exchange of codes into a failure instead of a hang.
  for (int guard = 0; guard < 50; ++guard) {
    pass();
    // bioskey(1) only peeks, so a waiting key is left for the next pass.
    if (pc::bioskey(1) == 0 && (e.code == 0 || e.code == EVENT_IDLE)) return;
  }
  ADD_FAILURE() << "the loop does not settle";
}

void MenuTest::slowScript(const std::string& lines) {
  queueSteppedScript(lines, ScriptEnd::kAfterIdle);
  for (int guard = 0; guard < 1000 && !pc::headless::scriptDone(); ++guard) pass();
  // A failure here returns from slowScript only; the calling test goes on.
  ASSERT_TRUE(pc::headless::scriptDone());
  settle();
}

std::string MenuTest::activeLabel(const Menu* menu) {
  for (Interactor* c = menu->children->top; c; c = c->below)
    if (c->active) return static_cast<MenuEntry*>(c)->label;
  return "";
}

std::string MenuTest::targetName() const {
  Interactor* t = e.target;
  if (!t) return "none";
  if (auto* entry = dynamic_cast<MenuEntry*>(t)) return entry->label;
  // Asked before Menu, so an object that is both answers "bar".
  if (dynamic_cast<BarMenu*>(t)) return "bar";
  if (dynamic_cast<Menu*>(t)) return "menu";
  return "other";
}

TracedPulldown::TracedPulldown(std::string name, std::vector<std::string>* log, EntryList* entries)
    : PulldownMenu(entries, 15, 0x11, windowFlags, appPalette), name(std::move(name)), log(log) {}

void TracedPulldown::insert(Interactor* p, int16_t x, int16_t y) {
  // Logged before the base call, so calls nested in it appear afterwards.
  log->push_back(name + " insert " + std::to_string(x) + "," + std::to_string(y));
  PulldownMenu::insert(p, x, y);
}

void TracedPulldown::reopenAt(int16_t x, int16_t y) {
  log->push_back(name + " reopenAt " + std::to_string(x) + "," + std::to_string(y));
  PulldownMenu::reopenAt(x, y);
}

void TracedPulldown::onEscape(Event* e) {
  log->push_back(name + " onEscape");
  PulldownMenu::onEscape(e);
}

void MenuBarTest::SetUp() {
  MenuTest::SetUp();
  fileList = makeList({"New", "Open", "Save", "Close", "Exit"});
  editList = makeList({"Cut", "Copy", "Paste"});
  viewList = makeList({"Ascii", "Hex"});
  fileMenu = keep(new TracedPulldown("File", &log, fileList));
  editMenu = keep(new TracedPulldown("Edit", &log, editList));
  viewMenu = keep(new TracedPulldown("View", &log, viewList));
  // Submenu entries do not record, so makeList cannot build this list; storing it in lists_ gives
  // it the same release.
  lists_.push_back(std::make_unique<EntryList>());
  barList = lists_.back().get();
  barList->append(new SubmenuEntry("File", fileMenu));
  barList->append(new SubmenuEntry("Edit", editMenu));
  barList->append(new SubmenuEntry("View", viewMenu));
  menuBar = keep(new MenuBar(barList, 80, 25, 3, 0, 0, appPalette));
  menuBar->insert(desktop, 0, 0);
  menuBar->clientPanel->window->clear(0xB1, 0x04);
}

}  // namespace test
