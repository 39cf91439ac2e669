// One framed panel on a shaded desktop, moved, resized and closed by the toolkit.
#include <cstdint>

#include "programs/common/help/program_help.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kPanelStyle = 0x11;
constexpr uint8_t kLightShade = 0xB0;

const uint8_t* const kRed = colorSchemes[2];
const uint8_t* const kMonochrome = colorSchemes[4];

Panel* theWindow = nullptr;

constexpr help::ProgramHelp kHelp = {
    .usage = "movewin",
    .shows =
        "One framed panel on a shaded desktop, moved, resized and closed by the\n"
        "toolkit. Closing it ends the program.\n",
    .keys = "",
    .kind = help::Kind::Text,
    .toolkitKeys = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  toolkitStart(2, kMonochrome);
  // The addition sets the flag correctly only while windowFlags does not already contain
  // RESIZABLE; otherwise the sum would carry into another bit.
  theWindow = new Panel(kPanelStyle, static_cast<int16_t>(windowFlags + RESIZABLE), kRed);
  // Shaded before the panel is inserted, so the fill cannot wipe out the panel's drawing.
  desktop->window->clear(kLightShade, 0);
  // Sized before insertion, so the panel first appears at 30 by 10.
  theWindow->resize(30, 10);
  theWindow->insert(desktop, 5, 5);
  toolkitRun();
  toolkitEnd();
  return 0;
}
