// A toolkit program that meets one of the toolkit's fatal failures, for the exit-path
// tests: "--mouse" starts the toolkit requiring a mouse, "--rectangular-menu" lays a
// menu out in two columns of three rows. Both end the program from inside the toolkit
// with a message and status 1; without either it shows one menu until Alt-X.
#include <cstdint>
#include <string_view>

#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu.h"
#include "toolkit/menus/menu_entry.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

int main(int argc, char** argv) {
  const std::string_view failure = argc > 1 ? argv[1] : "";
  toolkitStart(failure == "--mouse" ? 1 : 2, colorSchemes[1]);
  desktop->window->clear(0xB0, 0);

  const MenuAction nothing = [](MenuEntry&, Event&) {};
  auto* entries = new EntryList();
  for (const char* label : {"One", "Two", "Three", "Four", "Five", "Six"})
    entries->append(new MenuEntry(label, nothing));
  const bool rectangular = failure == "--rectangular-menu";
  auto* menu =
      new Menu(entries, rectangular ? 2 : 1, rectangular ? 3 : 6, 1, 10, 3, 0x11, windowFlags, colorSchemes[1]);
  menu->insert(desktop, 5, 5);

  toolkitRun();
  toolkitEnd();
  return 0;
}
