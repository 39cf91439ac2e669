// Two message buttons and a hover counter on a shaded panel, under the toolkit's own
// loop. "Message Button" opens a panel with its text, closed by Esc in a modal loop
// of its own; "Exit" ends the program. The counter counts while the pointer rests
// on it.
#include <cstdint>

#include "programs/common/help/program_help.h"
#include "toolkit/controls/hover_counter.h"
#include "toolkit/controls/message_button.h"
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

const uint8_t* const kMonochrome = colorSchemes[4];

void quitAction(MessageButton&, Event& e) { e.next = KEY_ALT_X; }

void showMessage(MessageButton& button, Event& e) {
  button.unselect(&e);
  auto* message = new Panel(kOneLineFrame, windowFlags, appPalette);
  message->resize(30, 3);
  message->insert(desktop, 30, 10);
  message->window->putString(1, 0, button.text.c_str(), 0);
  message->setTarget(&e);
  runModalLoop(message, &e, true);
}

constexpr help::ProgramHelp kHelp = {
    .usage = "msgbutton",
    .shows =
        "Two message buttons beside a hover counter on a shaded panel. \"Message\n"
        "Button\" opens a panel with its text, \"Exit\" ends the program, and the counter\n"
        "counts while the pointer rests on it.\n",
    .keys = "  Enter         press the selected button (Esc closes the panel it opens)\n",
    .kind = help::Kind::Text,
    .toolkitKeys = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  toolkitStart(2, kMonochrome);
  auto* background = new Panel(kOneLineFrame, windowFlags, appPalette);
  background->resize(60, 20);
  background->insert(desktop, 0, 0);
  background->window->clear(kMediumShade, kLightGreyOnBlack);

  auto* messageButton = new MessageButton("Message Button", appPalette, showMessage);
  auto* exitButton = new MessageButton("Exit", appPalette, quitAction);
  messageButton->insert(background, 3, 3);
  exitButton->insert(background, 6, 6);
  auto* counter = new HoverCounter;
  counter->insert(background, 22, 12);

  toolkitRun();
  toolkitEnd();
  return 0;
}
