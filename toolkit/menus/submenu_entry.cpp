/*
 * Couples a bar entry to its pull-down. Becoming the target closes the pull-down that is open,
 * opens this entry's own and records it in the bar; Enter or Down then runs openSubmenu, which
 * passes the target on into it.
 */
#include "toolkit/menus/submenu_entry.h"

#include "platform/key_codes.h"
#include "toolkit/core/event.h"
#include "toolkit/menus/bar_menu.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pulldown_menu.h"
#include "toolkit/windows/window.h"

SubmenuEntry::SubmenuEntry(const char* label, PulldownMenu* submenu)
    : MenuEntry(label, openSubmenu), submenu(submenu) {}

SubmenuEntry::~SubmenuEntry() = default;

void SubmenuEntry::setTarget(Event* e) {
  // Targeting the active entry again must not close and reopen its pull-down.
  if (active) return;
  MenuEntry::setTarget(e);
  auto* bar = dynamic_cast<BarMenu*>(parent);
  if (!bar) return;
  if (PulldownMenu* open = bar->openPulldown) {
    open->unselect(e);
    open->onEscape(e);
    bar->openPulldown = nullptr;
  }
  if (!submenu) return;
  // The pull-down opens right below this entry, at the top of the bar's client panel.
  const auto dx = static_cast<int16_t>(window->area()->left() - bar->window->area()->left());
  // entriesInserted is 0 until the first opening inserts the pull-down; later openings only reopen
  // it. An entry at column 14 in a bar starting at column 2 gives dx 12.
  if (submenu->entriesInserted == 0) {
    auto* menuBar = dynamic_cast<MenuBar*>(bar->parent);
    if (!menuBar) return;
    submenu->insert(menuBar->clientPanel, dx, 0);
  } else {
    submenu->reopenAt(dx, 0);
  }
  bar->openPulldown = submenu;
  submenu->opener = this;
}

void SubmenuEntry::onKey(Event* e) {
  if (e->code == pc::keys::Down) {
    onEnter(e);
  } else {
    MenuEntry::onKey(e);
  }
}

// A pull-down never inserted is not on the screen, and neither are its entries.
void openSubmenu(MenuEntry& entry, Event& e) {
  auto* opener = dynamic_cast<SubmenuEntry*>(&entry);
  if (!opener || !opener->submenu || opener->submenu->entriesInserted == 0) return;
  if (MenuEntry* current = opener->submenu->current) current->setTarget(&e);
}
