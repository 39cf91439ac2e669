// A menu of six entries laid out as neither one row nor one column: the program must
// stop while constructing it, with its message and status 1.
#include <initializer_list>

#include "toolkit/core/toolkit.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu.h"
#include "toolkit/windows/look_and_feel.h"

int main() {
  toolkitStart(2, appPalette);
  auto* entries = new EntryList;
  for (const char* label : {"A", "B", "C", "D", "E", "F"}) entries->append(new MenuEntry(label, nullptr));
  auto* menu = new Menu(entries, 2, 3, 1, 10, 3, 0x11, windowFlags, appPalette);
  menu->insert(desktop, 0, 0);
  toolkitRun();
  toolkitEnd();
  return 0;
}
