// A program of one's own on the text toolkit: a menu bar whose File menu opens a
// message box or ends the program, over a panel with a greeting. Alt-X ends it too.
#include <cstdint>
#include <cstring>

#include "toolkit/controls/message_box.h"
#include "toolkit/controls/modal_loop.h"
#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_entry.h"
#include "toolkit/menus/pulldown_menu.h"
#include "toolkit/menus/submenu_entry.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kOneLineFrame = 0x11;
constexpr uint8_t kMediumShade = 0xB1;
constexpr uint8_t kBlueOnGrey = 0x71;
const uint8_t* const kCyan = colorSchemes[1];
const uint8_t* const kGrey = colorSchemes[3];

// Closes the File menu, then runs a message box until OK, Esc or Alt-X.
void showAbout(MenuEntry& entry, Event& e) {
  entry.onEscape(&e);
  e.code = e.next;
  desktop->children->poll(&e);

  auto* box = new MessageBox("Built against the installed toolkit", kOneLineFrame,
                             static_cast<int16_t>(windowFlags - HIGHLIGHT_ACTIVE), kGrey);
  box->insert(desktop, 20, 13);
  box->setTarget(&e);
  e.next = 0;
  e.code = 0;
  runModalLoop(box, &e, true);
}

void quit(MenuEntry&, Event& e) { e.next = KEY_ALT_X; }

}  // namespace

int main() {
  // Menu entries draw in appPalette.
  std::memcpy(appPalette, kCyan, sizeof appPalette);
  toolkitStart(2, appPalette);

  auto* fileEntries = new EntryList;
  fileEntries->append(new MenuEntry("About", showAbout));
  fileEntries->append(new MenuEntry("Exit", quit));
  auto* fileMenu = new PulldownMenu(fileEntries, 12, kOneLineFrame, windowFlags, appPalette);
  auto* barEntries = new EntryList;
  barEntries->append(new SubmenuEntry("File", fileMenu));
  auto* menuBar = new MenuBar(barEntries, 80, 25, 3, 0, 0, kCyan);
  menuBar->insert(desktop, 0, 0);
  menuBar->clientPanel->window->clear(kMediumShade, kBlueOnGrey);

  auto* greeting = new Panel(kOneLineFrame, windowFlags, kGrey);
  greeting->resize(36, 3);
  greeting->insert(menuBar->clientPanel, 20, 6);
  greeting->window->putChars(2, 1, "Hello from a program of my own");

  toolkitRun();
  toolkitEnd();
  return 0;
}
