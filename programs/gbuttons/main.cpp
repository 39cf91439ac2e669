// gbuttons: five push buttons on a light grey desktop: two arrows that do nothing,
// Exit, which ends the program, Press, whose label toggles, and Close Me, which only
// its close box closes. Press and Close Me are dragged by an outline. Alt-X ends it.
#include <cstdint>

#include "platform/graphics/driver_directory.h"
#include "platform/graphics/graphics.h"
#include "programs/common/help/program_help.h"
#include "programs/gbuttons/button_actions.h"
#include "toolkit/core/panel.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/graphics/icon_button.h"
#include "toolkit/graphics/text_button.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr char kFontName[] = "roman";
constexpr uint8_t kLightGrey = 0x70;
constexpr int16_t kButtonStyle = 0x33;  // a raised bevel, 3 pixels thick
const uint8_t* const kScheme = colorSchemes[7];

int16_t graphDriver = DETECT;
int16_t graphMode = 0;

void place(Panel* button, int16_t x, int16_t y) { button->insert(desktop, x, y); }

void place(Panel* button, int16_t w, int16_t h, int16_t x, int16_t y) {
  button->resize(w, h);
  place(button, x, y);
}

constexpr help::ProgramHelp kHelp = {
    .usage = "gbuttons",
    .shows =
        "Graphics: five push buttons on a light grey desktop: two arrows that do\n"
        "nothing, Exit, which ends the program, Press, whose label toggles, and\n"
        "Close Me, which only its close box closes.\n",
    .keys = "  Enter         press the selected button\n",
    .kind = help::Kind::Graphics,
    .toolkitKeys = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  graphDriver = DETECT;
  toolkitStart(MOUSE_IF_PRESENT, graphDriver, graphMode, pc::suiteDriverDirectory(), SANS_SERIF_FONT);
  desktop->window->clear(' ', kLightGrey);

  auto* right = new IconButton(drawRightArrow, kButtonStyle, SAVE_UNDER, kScheme, doNothing);
  auto* left = new IconButton(drawLeftArrow, kButtonStyle, SAVE_UNDER, kScheme, doNothing);
  auto* exit = new TextButton("Exit", kFontName, kButtonStyle, SAVE_UNDER, kScheme, quitAction);
  auto* press = new TextButton("Press", kFontName, kButtonStyle, SAVE_UNDER | OUTLINE_DRAG, kScheme, togglePress);
  auto* closeMe =
      new TextButton("Close Me", kFontName, kButtonStyle, SAVE_UNDER | CLOSE_BOX | OUTLINE_DRAG, kScheme, doNothing);
  place(right, 20, 20);
  place(left, 70, 20);
  place(exit, 25, 40, 200, 20);
  place(press, 100, 50, 150, 125);
  place(closeMe, 75, 25, 250, 250);

  toolkitRun();
  toolkitEnd();
  return 0;
}
