// A "Compiler Options" dialog with three check boxes and the buttons "OK" and
// "Cancel", run by a modal loop of its own over the shaded desktop. Either button,
// the close box, Esc on the dialog itself and Alt-X end the program; the boxes'
// states are not read.
#include <cstdint>

#include "programs/common/help/program_help.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/dialog.h"
#include "toolkit/controls/modal_loop.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/core/event.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kOneLineFrame = 0x11;
constexpr uint8_t kMediumShade = 0xB1;
constexpr uint8_t kLightGreyOnBlack = 0x07;

const uint8_t* const kCyan = colorSchemes[1];
const uint8_t* const kGrey = colorSchemes[3];

int16_t half(int value) { return static_cast<int16_t>(value / 2); }

void insertCheckBox(Dialog* dialog, const char* label, int16_t y) {
  auto* box = new CheckBox(label, kGrey);
  box->insert(dialog, 6, y);
}

void runOptionsDialog(Interactor* parent, Event* e) {
  auto* dialog = new Dialog(kOneLineFrame, static_cast<int16_t>(windowFlags - HIGHLIGHT_ACTIVE), kGrey);
  dialog->resize(30, 5);
  const Canvas* room = parent->window->client();
  const Canvas* area = dialog->window->area();
  dialog->insert(parent, half(room->width() - area->width()), half(room->height() - area->height()));

  dialog->window->drawBox(4, 2, 22, 5, kOneLineFrame, dialog->window->palette()[1]);
  dialog->window->putChars(7, 0, "Compiler Options");
  insertCheckBox(dialog, "I/O Checking", 3);
  insertCheckBox(dialog, "Stack Checking", 4);
  insertCheckBox(dialog, "Range Checking", 5);

  auto* ok = new PushButton("OK", kGrey);
  auto* cancel = new PushButton("Cancel", kGrey);
  const Canvas* frame = dialog->window->frame();
  const int okWidth = ok->window->frame()->width();
  const int cancelWidth = cancel->window->frame()->width();
  const auto buttonRow = static_cast<int16_t>(frame->height() - 2);  // the toolkit moves it up onto the client
  ok->insert(dialog, static_cast<int16_t>(frame->width() - okWidth - cancelWidth - 6), buttonRow);
  cancel->insert(dialog, static_cast<int16_t>(frame->width() - cancelWidth - 4), buttonRow);

  e->next = 0;
  e->code = 0;
  ok->setTarget(e);
  runModalLoop(dialog, e, false);
}

constexpr help::ProgramHelp kHelp = {
    .usage = "options",
    .shows =
        "A \"Compiler Options\" dialog with three check boxes and the buttons OK and\n"
        "Cancel. Either button ends the program.\n",
    .keys = "  Enter         mark or clear the selected check box, or press the button\n",
    .kind = help::Kind::Text,
    .toolkitKeys = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  toolkitStart(2, kCyan);
  desktop->window->clear(kMediumShade, kLightGreyOnBlack);
  runOptionsDialog(desktop, &theEvent);
  toolkitEnd();
  return 0;
}
