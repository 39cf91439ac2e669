// gscroll: a rectangle centred in a scrolling view on a light grey desktop; the
// horizontal bar sets its width and the vertical bar its height, as do the arrow keys.
// Alt-X or the view's close box ends it.
#include <cstdint>

#include "platform/graphics/driver_directory.h"
#include "platform/graphics/graphics.h"
#include "programs/common/help/program_help.h"
#include "programs/gscroll/box_view.h"
#include "toolkit/core/panel.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr uint8_t kLightGrey = 0x70;
constexpr int16_t kViewStyle = 0x33;  // a raised bevel, 3 pixels thick
constexpr int16_t kViewWidth = 301;
constexpr int16_t kViewHeight = 151;
constexpr int16_t kViewX = 75;
constexpr int16_t kViewY = 75;

int16_t graphDriver = DETECT;
int16_t graphMode = 0;

constexpr help::ProgramHelp kHelp = {
    .usage = "gscroll",
    .shows =
        "Graphics: a rectangle centred in a scrolling view on a light grey desktop;\n"
        "the horizontal scroll bar sets its width and the vertical one its height.\n",
    .keys =
        "  arrows        make the rectangle narrower, wider, shorter or taller\n"
        "  Shift+arrows  the same by a larger step\n"
        "  mouse         the scroll bars' arrows, troughs and thumbs set the size\n"
        "  Alt-X         end the program, as the view's close box does\n",
    .kind = help::Kind::Graphics,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  graphDriver = DETECT;
  toolkitStart(MOUSE_IF_PRESENT, graphDriver, graphMode, pc::suiteDriverDirectory(), SANS_SERIF_FONT);
  desktop->window->clear(' ', kLightGrey);

  auto* view = new BoxView(kViewStyle, CLOSE_BOX, colorSchemes[7]);
  view->resize(kViewWidth, kViewHeight);
  view->insert(desktop, kViewX, kViewY);
  const Canvas* area = view->viewPanel->window->client();
  view->boxWidth = static_cast<int16_t>(area->width() / 2);
  view->boxHeight = static_cast<int16_t>(area->height() / 2);
  view->paint();
  view->updateScrollBars();

  toolkitRun();
  toolkitEnd();
  return 0;
}
