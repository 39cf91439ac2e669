// Two framed windows with save-under: drawn, written, hidden, moved and shown again,
// one step per key. The windows are destroyed without restoring the screen, so the
// last picture stays.
#include "platform/bios_keyboard.h"
#include "platform/console.h"
#include "programs/common/help/program_help.h"
#include "toolkit/windows/framed_window.h"
#include "toolkit/windows/look_and_feel.h"

namespace {

// SAVE_UNDER goes with the saveUnder and swapUnder calls by which the windows are hidden and
// shown.
constexpr int16_t kFlags = SAVE_UNDER | CLOSE_BOX;
constexpr uint8_t kShade = 0xB1;

void waitForKey() { pc::bioskey(0); }

// Size and position come first because saveUnder works on the resulting area. The save must come
// before the frame and the fill, or it would keep the window's own cells.
void open(FramedWindow& window, int16_t w, int16_t h, int16_t x, int16_t y) {
  window.resize(w, h);
  window.moveTo(x, y);
  window.saveUnder(*window.area());
  window.drawFrame(0, 0);
  window.clear(kShade, 0);
}

constexpr help::ProgramHelp kHelp = {
    .usage = "twowins",
    .shows =
        "Two framed windows with save-under: drawn, written, hidden, moved and shown\n"
        "again, one step per key. The last picture stays.\n",
    .keys = "  any key       the next step; the sixth key ends the program\n",
    .kind = help::Kind::Text,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  pc::clearScreen();
  FramedWindow window1(0x31, kFlags, colorSchemes[2]);
  open(window1, 40, 15, 5, 5);
  waitForKey();

  FramedWindow window2(0x21, kFlags, colorSchemes[1]);
  // Window 1 spans columns 5 to 44 and this one 47 to 76, so writing into either leaves the other
  // alone.
  open(window2, 30, 10, 47, 10);
  window1.putString(0, 1, "Window 1", 0);
  waitForKey();

  window2.putString(0, 1, "Window 2", 0);
  waitForKey();

  window1.swapUnder(*window1.area(), 1);
  waitForKey();

  // Window 1's new place, columns 30 to 69, overlaps Window 2. Hiding Window 2 first keeps its
  // cells out of what Window 1 saves.
  window2.swapUnder(*window2.area(), 1);
  // Moved while hidden, so the background has already gone back to the old place.
  window1.moveTo(30, 6);
  window1.swapUnder(*window1.area(), 0);
  waitForKey();

  // Shown last, Window 2 lies on top where the two overlap.
  window2.swapUnder(*window2.area(), 0);
  waitForKey();
  return 0;
}
