// gmenus: the menu bar demonstration on the graphics screen: File, Edit and Panic
// pull-downs over a light grey client area. Entries name themselves in a box; Exit
// and Alt-X end it. It needs a mouse.
#include <cstdint>

#include "platform/graphics/driver_directory.h"
#include "platform/graphics/graphics.h"
#include "programs/common/help/program_help.h"
#include "programs/common/menu_demo/menu_demo.h"
#include "toolkit/core/panel.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pulldown_menu.h"
#include "toolkit/menus/submenu_entry.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

const uint8_t* const kScheme = colorSchemes[7];
constexpr int16_t kMenuStyle = 0x33;  // a raised bevel, 3 pixels thick
constexpr int16_t kPulldownWidth = 90;
constexpr int16_t kBarWidth = 300;
constexpr int16_t kBarHeight = 200;
constexpr int16_t kBarGap = 20;
constexpr int16_t kBoxX = 300;
constexpr int16_t kBoxY = 100;
constexpr uint8_t kLightGrey = 0x70;

int16_t graphDriver = DETECT;
int16_t graphMode = 0;
// The window flags of every menu and box: windowFlags without the active highlight.
int16_t menuFlags = 0;

EntryList* fileEntries = nullptr;
EntryList* editEntries = nullptr;
EntryList* panicEntries = nullptr;
EntryList* barEntries = nullptr;
PulldownMenu* fileMenu = nullptr;
PulldownMenu* editMenu = nullptr;
PulldownMenu* panicMenu = nullptr;
MenuBar* menuBar = nullptr;

PulldownMenu* newPulldown(EntryList* entries) {
  return new PulldownMenu(entries, kPulldownWidth, kMenuStyle, menuFlags, kScheme);
}

constexpr help::ProgramHelp kHelp = {
    .usage = "gmenus",
    .shows =
        "Graphics: the menu bar demonstration in pixels, with the pull-downs File,\n"
        "Edit and Panic. Each entry names itself in a box; Exit ends the program.\n"
        "It needs a mouse.\n",
    .keys =
        "  mouse         press on a bar entry to open its pull-down, move with the\n"
        "                button held, release over an entry to choose it\n",
    .kind = help::Kind::Graphics,
    .toolkitKeys = true,
};

}  // namespace

// The menubar demo's action in the look of these menus, in a box at (300, 100).
namespace gmenus {

void showAction(MenuEntry& entry, Event& e) {
  showActionBox(entry, e, ActionBoxLook{kMenuStyle, menuFlags, kScheme, kBoxX, kBoxY});
}

}  // namespace gmenus

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  using gmenus::showAction;
  graphDriver = DETECT;
  toolkitStart(MOUSE_REQUIRED, graphDriver, graphMode, pc::suiteDriverDirectory(), SANS_SERIF_FONT);
  menuFlags = static_cast<int16_t>(windowFlags - HIGHLIGHT_ACTIVE);

  fileEntries = newEntryList(
      {{"New", showAction}, {"Open", showAction}, {"Save", showAction}, {"Close", showAction}, {"Exit", quitAction}});
  fileMenu = newPulldown(fileEntries);
  editEntries = newEntryList({{"Cut", showAction}, {"Copy", showAction}, {"Paste", showAction}});
  editMenu = newPulldown(editEntries);
  panicEntries = newEntryList({{"Panic", showAction}, {"Don't Panic", showAction}});
  panicMenu = newPulldown(panicEntries);

  barEntries = new EntryList;
  barEntries->append(new SubmenuEntry("File", fileMenu));
  barEntries->append(new SubmenuEntry("Edit", editMenu));
  barEntries->append(new SubmenuEntry("Panic", panicMenu));
  menuBar = new MenuBar(barEntries, kBarWidth, kBarHeight, kBarGap, kMenuStyle, menuFlags, kScheme);
  menuBar->insert(desktop, 0, 0);
  menuBar->clientPanel->window->clear(' ', kLightGrey);

  toolkitRun();
  toolkitEnd();
  return 0;
}
