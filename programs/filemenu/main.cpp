// A single framed File menu on a shaded desktop. Entries name themselves in a box;
// Exit and Alt-X end it.
#include <cstdint>
#include <cstring>

#include "programs/common/help/program_help.h"
#include "programs/common/menu_demo/menu_demo.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/menu.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kColumns = 1;
constexpr int16_t kRows = 5;
constexpr int16_t kGap = 1;
constexpr int16_t kWidth = 15;
constexpr int16_t kHeight = 5;
constexpr int16_t kStyle = 0x11;
constexpr uint8_t kMediumShade = 0xB1;
constexpr uint8_t kRedOnBlack = 0x04;

EntryList* fileEntries = nullptr;
Menu* fileMenu = nullptr;

constexpr help::ProgramHelp kHelp = {
    .usage = "filemenu",
    .shows =
        "A single framed File menu on a shaded desktop. Each entry names itself in a\n"
        "box; Exit ends the program.\n",
    .keys =
        "  Up, Down      move the highlight\n"
        "  Enter         choose the highlighted entry (Esc closes the box it opens)\n",
    .kind = help::Kind::Text,
    .toolkitKeys = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  std::memcpy(appPalette, colorSchemes[1], sizeof appPalette);
  toolkitStart(2, appPalette);

  fileEntries = newFileEntries();
  // Save-under and shadow only: no close box, no outline drag, no active highlight.
  const auto flags = static_cast<int16_t>(shadowSide + SAVE_UNDER);
  fileMenu = new Menu(fileEntries, kColumns, kRows, kGap, kWidth, kHeight, kStyle, flags, appPalette);
  desktop->window->clear(kMediumShade, kRedOnBlack);
  fileMenu->insert(desktop, 10, 5);

  toolkitRun();
  toolkitEnd();
  return 0;
}
