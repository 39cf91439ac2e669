// A program of one's own on the text toolkit: a menu bar whose File menu opens a
// message box or an options dialog, or ends the program, over a panel with a greeting
// that shows the options chosen. Alt-X ends it too.
#include <cstdint>
#include <cstring>

#include "toolkit/controls/check_box.h"
#include "toolkit/controls/dialog.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/modal_loop.h"
#include "toolkit/controls/push_button.h"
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
constexpr int16_t kNoFrame = 0;
constexpr int16_t kNoFlags = 0;
constexpr int16_t kEntryGap = 3;  // blank columns between the bar's entries
constexpr int16_t kMenuWidth = 12;
constexpr uint8_t kMediumShade = 0xB1;
constexpr uint8_t kBlueOnGrey = 0x71;
constexpr uint8_t kOwnColours = 0;
const uint8_t* const kCyan = colorSchemes[CYAN_SCHEME];
const uint8_t* const kGrey = colorSchemes[GREY_SCHEME];

Panel* greeting = nullptr;
// The options as the dialog last left them.
bool ioChecking = true;
bool rangeChecking = false;

void showOptions() {
  greeting->window->putString(2, 2, ioChecking ? "I/O checking on    " : "I/O checking off   ", kOwnColours);
  greeting->window->putString(2, 3, rangeChecking ? "Range checking on  " : "Range checking off ", kOwnColours);
}

// Closes the File menu by posting Esc to it and dispatching that at once.
void closeMenu(MenuEntry& entry, Event& e) {
  entry.onEscape(&e);
  e.code = e.next;
  desktop->children->poll(&e);
}

// Runs a message box until OK, Esc or Alt-X.
void showAbout(MenuEntry& entry, Event& e) {
  closeMenu(entry, e);
  auto* box = new MessageBox("Built against the installed toolkit", kOneLineFrame,
                             flagsWithout(windowFlags, HIGHLIGHT_ACTIVE), kGrey);
  box->insert(desktop, 20, 13);
  box->setTarget(&e);
  e.next = 0;
  e.code = 0;
  runModalLoop(box, &e, true);  // true: then wait for the mouse button to come up
}

// Two check boxes made as the options stand, OK and Cancel: OK keeps what the boxes
// say. The dialog is resized to 30 x 2 and inserted: its client is 30 x 6, rows 0 to 3
// for the boxes, then the separator and the button row.
void chooseOptions(MenuEntry& entry, Event& e) {
  closeMenu(entry, e);
  auto* dialog = new Dialog(kOneLineFrame, flagsWithout(windowFlags, HIGHLIGHT_ACTIVE), kGrey);
  dialog->resize(30, 2);
  dialog->insert(desktop, 25, 14);
  auto* io = new CheckBox("I/O checking", kGrey, ioChecking);
  auto* range = new CheckBox("Range checking", kGrey, rangeChecking);
  io->insert(dialog, 6, 1);
  range->insert(dialog, 6, 2);
  auto* ok = new PushButton("OK", kGrey);
  auto* cancel = new PushButton("Cancel", kGrey);
  const auto buttonRow = static_cast<int16_t>(dialog->window->client()->height() - 1);
  ok->insert(dialog, 6, buttonRow);
  cancel->insert(dialog, 16, buttonRow);

  e.next = 0;
  e.code = 0;
  ok->setTarget(&e);
  if (runModalDialog(dialog, &e, true) == ok) {
    ioChecking = io->marked == 1;
    rangeChecking = range->marked == 1;
    showOptions();
  }
  delete dialog;
}

void quit(MenuEntry&, Event& e) { e.next = KEY_ALT_X; }

}  // namespace

int main() {
  // Menu entries draw in appPalette.
  std::memcpy(appPalette, kCyan, sizeof appPalette);
  toolkitStart(MOUSE_IF_PRESENT, appPalette);

  auto* fileEntries = new EntryList;
  fileEntries->append(new MenuEntry("About", showAbout));
  fileEntries->append(new MenuEntry("Options", chooseOptions));
  fileEntries->append(new MenuEntry("Exit", quit));
  auto* fileMenu = new PulldownMenu(fileEntries, kMenuWidth, kOneLineFrame, windowFlags, appPalette);
  auto* barEntries = new EntryList;
  barEntries->append(new SubmenuEntry("File", fileMenu));
  const Canvas* screen = desktop->window->area();
  auto* menuBar = new MenuBar(barEntries, screen->width(), screen->height(), kEntryGap, kNoFrame, kNoFlags, kCyan);
  menuBar->insert(desktop, 0, 0);
  menuBar->clientPanel->window->clear(kMediumShade, kBlueOnGrey);

  greeting = new Panel(kOneLineFrame, windowFlags, kGrey);
  greeting->resize(36, 4);
  greeting->insert(menuBar->clientPanel, 20, 6);
  greeting->window->putChars(2, 0, "Hello from a program of my own");
  showOptions();

  toolkitRun();
  toolkitEnd();
  return 0;
}
