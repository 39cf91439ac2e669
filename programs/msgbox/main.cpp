// A message box over a background panel, run by a modal loop of its own: Esc closes
// it at once, as do Tab and then Enter on "OK", a click on "OK" or on the close box,
// and Alt-X; closing it ends the program.
#include <cstdint>

#include "programs/common/help/program_help.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/modal_loop.h"
#include "toolkit/core/event.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kOneLineFrame = 0x11;
constexpr uint8_t kMediumShade = 0xB1;
constexpr uint8_t kLightGreyOnBlack = 0x07;
constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;

const uint8_t* const kCyan = colorSchemes[1];
const uint8_t* const kGrey = colorSchemes[3];

void showMessageBox(const char* text, Event* e) {
  auto* box = new MessageBox(text, kOneLineFrame, static_cast<int16_t>(windowFlags - HIGHLIGHT_ACTIVE), kGrey);
  const Canvas* area = box->window->area();
  box->insert(desktop, static_cast<int16_t>((kScreenWidth - area->width()) / 2),
              static_cast<int16_t>((kScreenHeight - area->height()) / 2));
  box->setTarget(e);
  e->next = 0;
  e->code = 0;
  runModalLoop(box, e, false);
}

constexpr help::ProgramHelp kHelp = {
    .usage = "msgbox",
    .shows = "A message box over a background panel. Closing it ends the program.\n",
    .keys =
        "  Esc           close the box\n"
        "  Tab, Enter    select OK, then press it\n"
        "  Alt-X         end the program\n"
        "  mouse         a click on OK or on the close box closes the box\n",
    .kind = help::Kind::Text,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  toolkitStart(2, kCyan);
  desktop->window->clear(kMediumShade, kLightGreyOnBlack);
  auto* background = new Panel(kOneLineFrame, windowFlags, kCyan);
  background->resize(70, 18);
  background->insert(desktop, 2, 2);
  showMessageBox("This is a test of the MsgBox type", &theEvent);
  toolkitEnd();
  return 0;
}
