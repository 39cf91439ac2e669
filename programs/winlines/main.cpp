// One framed window with a shadow: text lines, a scroll, a hide and a show at a new
// place, one step per key. The window is destroyed without restoring the screen, so
// it stays visible after the program ends.
#include "platform/bios_keyboard.h"
#include "platform/console.h"
#include "programs/common/help/program_help.h"
#include "toolkit/windows/framed_window.h"
#include "toolkit/windows/look_and_feel.h"

namespace {

constexpr uint8_t kShade = 0xB1;

void waitForKey() { pc::bioskey(0); }

constexpr help::ProgramHelp kHelp = {
    .usage = "winlines",
    .shows =
        "A window with a drop shadow over lines of text: written, scrolled, hidden and\n"
        "shown at a new place, one step per key. The last picture stays.\n",
    .keys = "  any key       the next step; the third key ends the program\n",
    .kind = help::Kind::Text,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  pc::clearScreen();
  FramedWindow window(0x31, static_cast<int16_t>(shadowSide + (SAVE_UNDER | CLOSE_BOX)), colorSchemes[2]);
  const Canvas& bounds = *window.area();
  window.resize(40, 15);
  window.moveTo(10, 5);
  window.saveUnder(bounds);
  window.drawFrame(0, 0);
  window.shadows(bounds, 0, 1);
  window.clear(kShade, 0);
  window.putString(0, 0, "Window 1", 0);
  window.putString(0, 1, "Line 1", 0);
  waitForKey();

  window.scroll(0, 1);
  window.fill(0, 14, 40, 1, kShade, 0);
  waitForKey();

  window.swapUnder(bounds, 1);
  waitForKey();

  window.moveTo(30, 6);
  window.swapUnder(bounds, 0);
  return 0;
}
