#pragma once

#include "toolkit/menus/menu_entry.h"

class PulldownMenu;

// An entry of a bar menu that opens a pull-down as soon as it becomes the target,
// closing the one open before, and moves into it when chosen (Enter or Down). It
// works only as a child of a BarMenu inside a MenuBar; elsewhere it opens nothing.
class SubmenuEntry : public MenuEntry {
 public:
  // Its action is openSubmenu; the pull-down is not owned.
  SubmenuEntry(const char* label, PulldownMenu* submenu);
  ~SubmenuEntry() override;

  void setTarget(Event* e) override;
  void onKey(Event* e) override;

  PulldownMenu* submenu;
};

// The action of submenu entries: the target goes to the pull-down's current entry,
// the one highlighted when it was last left (the first, the first time).
void openSubmenu(MenuEntry& entry, Event& e);
