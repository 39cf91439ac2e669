// Three framed panels on a shaded desktop, Window 2 inside Window 1; moving,
// resizing, raising and closing are the toolkit's own behaviour.
#include <cstdint>

#include "programs/common/help/program_help.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kPanelStyle = 0x11;
constexpr uint8_t kLightShade = 0xB0;

const uint8_t* const kCyan = colorSchemes[1];
const uint8_t* const kRed = colorSchemes[2];
const uint8_t* const kBlue = colorSchemes[0];
const uint8_t* const kGrey = colorSchemes[3];

Panel* window1 = nullptr;
Panel* window2 = nullptr;
Panel* window3 = nullptr;

// Builds one panel: creates it, sizes it, inserts it under its parent at x, y and writes the title
// in its top left corner. The parent must already exist, as it is passed as a plain pointer.
Panel* openPanel(const uint8_t* scheme, int16_t w, int16_t h, Interactor* parent, int16_t x, int16_t y,
                 const char* title) {
  // The flags are added, not or-ed, which gives the right value as long as windowFlags doesn't
  // already contain RESIZABLE.
  auto* panel = new Panel(kPanelStyle, static_cast<int16_t>(windowFlags + RESIZABLE), scheme);
  panel->resize(w, h);
  panel->insert(parent, x, y);
  panel->window->putChars(0, 0, title);
  return panel;
}

constexpr help::ProgramHelp kHelp = {
    .usage = "windows",
    .shows =
        "Three framed panels on a shaded desktop, Window 2 inside Window 1, moved,\n"
        "resized, raised and closed by the toolkit. It ends once Window 1 and Window 3\n"
        "are closed.\n",
    .keys = "",
    .kind = help::Kind::Text,
    .toolkitKeys = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  // Comes before any panel is made, since the next lines draw on the desktop and use it as a
  // parent.
  toolkitStart(2, kCyan);
  desktop->window->clear(kLightShade, 0);
  window1 = openPanel(kRed, 50, 15, desktop, 2, 2, "Window 1");
  // Takes window1 as its parent, so Window 1 has to be opened first.
  window2 = openPanel(kBlue, 20, 8, window1, 2, 3, "Window 2");
  // Starts at column 50, while Window 1 reaches from 2 to 51, so the two overlap by two columns
  // from the start.
  window3 = openPanel(kGrey, 20, 10, desktop, 50, 5, "Window 3");
  toolkitRun();
  toolkitEnd();
  return 0;
}
