// A program of one's own on the graphics toolkit: a movable panel with a greeting in
// the sans-serif stroked font and an Exit button. Alt-X ends it too.
#include <cstdint>

#include "platform/graphics/driver_directory.h"
#include "platform/graphics/graphics.h"
#include "toolkit/core/event.h"
#include "toolkit/core/panel.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/graphics/text_button.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kRaisedBevel = 0x33;  // 3 pixels thick
constexpr uint8_t kLightGrey = 0x70;
const uint8_t* const kScheme = colorSchemes[GRAPHICS_SCHEME];

int16_t graphDriver = DETECT;
int16_t graphMode = 0;

void quit(Panel&, Event& e) { e.next = KEY_ALT_X; }

}  // namespace

int main() {
  // The package's fonts: found beside an installed program, else where it was built against.
  toolkitStart(MOUSE_IF_PRESENT, graphDriver, graphMode, pc::suiteDriverDirectory(), SANS_SERIF_FONT);
  desktop->window->clear(' ', kLightGrey);

  auto* greeting = new Panel(kRaisedBevel, windowFlags, kScheme);
  greeting->resize(420, 80);
  greeting->insert(desktop, 110, 120);
  greeting->window->putChars(10, 10, "Hello from a program of my own");

  auto* exit = new TextButton("Exit", "sans", kRaisedBevel, SAVE_UNDER, kScheme, quit);
  exit->resize(60, 30);
  exit->insert(desktop, 290, 260);

  toolkitRun();
  toolkitEnd();
  return 0;
}
