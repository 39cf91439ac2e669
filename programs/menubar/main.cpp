// A menu bar across the top of the screen with the pull-downs File, Edit and View over
// a shaded client area. Entries name themselves in a box; Exit and Alt-X end it.
#include <cstdint>
#include <cstring>

#include "programs/common/help/program_help.h"
#include "programs/common/menu_demo/menu_demo.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pulldown_menu.h"
#include "toolkit/menus/submenu_entry.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

const uint8_t* const kCyan = colorSchemes[1];
constexpr int16_t kPulldownWidth = 15;
constexpr int16_t kPulldownStyle = 0x11;
constexpr int16_t kBarWidth = 80;
constexpr int16_t kBarHeight = 25;
constexpr int16_t kBarGap = 3;
constexpr uint8_t kMediumShade = 0xB1;
constexpr uint8_t kRedOnBlack = 0x04;

// Null until main builds them, from the entry lists up to the bar, because each constructor takes
// the finished part below it.
EntryList* fileEntries = nullptr;
EntryList* editEntries = nullptr;
EntryList* viewEntries = nullptr;
EntryList* barEntries = nullptr;
PulldownMenu* fileMenu = nullptr;
PulldownMenu* editMenu = nullptr;
PulldownMenu* viewMenu = nullptr;
MenuBar* menuBar = nullptr;

// Reads windowFlags and appPalette at the moment of the call, so main has to fill the palette
// before it builds a pull-down.
PulldownMenu* newPulldown(EntryList* entries) {
  return new PulldownMenu(entries, kPulldownWidth, kPulldownStyle, windowFlags, appPalette);
}

constexpr help::ProgramHelp kHelp = {
    .usage = "menubar",
    .shows =
        "A menu bar with the pull-downs File, Edit and View over a shaded client area.\n"
        "Each entry names itself in a box; Exit ends the program.\n",
    .keys =
        "  Tab           select the menu bar, then its first entry: its pull-down opens\n"
        "  arrows        move the highlight in a pull-down and between pull-downs\n"
        "  Enter         choose the highlighted entry (Esc closes the box it opens)\n",
    .kind = help::Kind::Text,
    .toolkitKeys = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before the toolkit starts, so a request for help ends the program without building
  // any menu.
  if (help::answered(argc, argv, kHelp)) return 0;
  // The byte count comes from the destination, so the scheme copied here must hold at least as
  // many bytes as appPalette. The copy comes first because toolkitStart and every pull-down are
  // handed appPalette, while the bar takes kCyan directly.
  std::memcpy(appPalette, kCyan, sizeof appPalette);
  toolkitStart(2, appPalette);

  fileEntries = newFileEntries();
  fileMenu = newPulldown(fileEntries);
  editEntries = newEntryList({{"Cut", showAction}, {"Copy", showAction}, {"Paste", showAction}});
  editMenu = newPulldown(editEntries);
  viewEntries = newEntryList({{"Ascii", showAction}, {"Hex", showAction}});
  viewMenu = newPulldown(viewEntries);

  barEntries = new EntryList;
  barEntries->append(new SubmenuEntry("File", fileMenu));
  barEntries->append(new SubmenuEntry("Edit", editMenu));
  barEntries->append(new SubmenuEntry("View", viewMenu));
  // The bar is given 80 by 25 cells at the origin, so its client panel serves as the background.
  // The two zeros are its style and window flags, where the pull-downs pass 0x11 and windowFlags.
  menuBar = new MenuBar(barEntries, kBarWidth, kBarHeight, kBarGap, 0, 0, kCyan);
  menuBar->insert(desktop, 0, 0);
  // Shades the bar's own client panel, not the desktop, once the bar has its place on the screen.
  menuBar->clientPanel->window->clear(kMediumShade, kRedOnBlack);

  toolkitRun();
  toolkitEnd();
  return 0;
}
