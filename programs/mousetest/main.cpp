// Names each mouse event as it arrives and shows the pointer's cell. A left press on
// the top-left label switches the mouse off until a key is pressed; one on the
// centre label ends the program.
#include <cstdint>

#include "platform/bios_keyboard.h"
#include "platform/console.h"
#include "programs/common/help/program_help.h"
#include "toolkit/mouse/mouse.h"

namespace {

constexpr const char* kDisableLabel = "Press here to disable mouse     \r\n";
constexpr const char* kReenableLabel = "Press any key to re-enable mouse\r\n";
constexpr int kNameColumn = 23;
constexpr int kEventRow = 21;
constexpr int kPositionRow = 23;

// Last event code and position, in text cells counted from 0.
int16_t event = MOUSE_NONE;
int16_t mouseX = 0;
int16_t mouseY = 0;

void writeAt(int column, int row, const char* text) {
  pc::gotoXY(column, row);
  pc::consolePuts(text);
}

const char* eventName(int16_t code) {
  switch (code) {
    case MOUSE_LPRESSED: return "LPressed   \r\n";
    case MOUSE_RPRESSED: return "RPressed   \r\n";
    case MOUSE_LDOWN: return "LStill Down\r\n";
    case MOUSE_RDOWN: return "RStill Down\r\n";
    case MOUSE_LUP: return "LMouseUp   \r\n";
    case MOUSE_RUP: return "RMouseUp   \r\n";
    default: return nullptr;
  }
}

void drawScreen() {
  pc::clearScreen();
  writeAt(35, 12, "Press here to\r\n");
  writeAt(35, 13, "quit program\r\n");
  writeAt(1, kEventRow, "Current Button Event : No event\r\n");
  writeAt(1, kPositionRow, "Mouse location (X,Y) : \r\n");
  writeAt(1, 1, kDisableLabel);
}

void showEvent() {
  if (const char* name = eventName(event)) writeAt(kNameColumn, kEventRow, name);
  pc::gotoXY(kNameColumn, kPositionRow);
  pc::consolePrintf("(%d,%d)     \r\n", mouseX, mouseY);
}

// The label "Press here to disable mouse" covers the first 27 cells of the top row.
bool onDisableLabel() { return event == MOUSE_LPRESSED && mouseX >= 0 && mouseX <= 26 && mouseY == 0; }

// The cells of "Press here to" and "quit program": columns 34 to 46 of rows 11 and 12.
bool onQuitLabel() { return event == MOUSE_LPRESSED && mouseX > 33 && mouseX < 47 && mouseY > 10 && mouseY < 13; }

void disableUntilKey() {
  theMouse.hide();
  writeAt(1, 1, kReenableLabel);
  pc::bioskey(0);
  writeAt(1, 1, kDisableLabel);
  theMouse.show();
}

constexpr help::ProgramHelp kHelp = {
    .usage = "mousetest",
    .shows = "Names each mouse event as it arrives and shows the pointer's cell.\n",
    .keys =
        "  mouse         a left press on \"Press here to disable mouse\" switches the\n"
        "                mouse off until a key is pressed; one on \"Press here to quit\n"
        "                program\" ends the program\n",
    .kind = help::Kind::Text,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  theMouse.init(MOUSE_CELLS);
  if (!theMouse.isPresent()) {
    pc::consolePuts("Mouse not detected.\r\n");
    return 0;
  }
  drawScreen();
  do {
    event = theMouse.getEvent(mouseX, mouseY);
    showEvent();
    if (onDisableLabel()) disableUntilKey();
  } while (!onQuitLabel());
  theMouse.hide();
  return 0;
}
