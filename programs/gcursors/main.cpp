// gcursors: the four graphics mouse cursors, one per screen quadrant; the pointer
// takes the shape of the quadrant it is in until the left button is pressed.
#include <cstdlib>

#include "platform/console.h"
#include "platform/graphics/driver_directory.h"
#include "platform/graphics/graphics.h"
#include "programs/common/help/program_help.h"
#include "toolkit/graphics/cursor_shapes.h"
#include "toolkit/mouse/mouse.h"

namespace {

int16_t graphDriver = DETECT;
int16_t graphMode = 0;
int16_t mouseX = 0;
int16_t mouseY = 0;
int16_t eventCode = 0;
int16_t currentQuadrant = 1;
int16_t previousQuadrant = 1;

// Quadrants 1 to 4: top left, top right, bottom left, bottom right. The dividing
// lines belong to the left and upper quadrants.
int16_t quadrantOf(int16_t x, int16_t y) {
  const int16_t mx = getmaxx() / 2;
  const int16_t my = getmaxy() / 2;
  return static_cast<int16_t>((x <= mx ? 1 : 2) + (y <= my ? 0 : 2));
}

void drawQuadrants() {
  const int16_t mx = getmaxx() / 2;
  const int16_t my = getmaxy() / 2;
  moveto(mx, 0);
  lineto(mx, getmaxy());
  moveto(0, my);
  lineto(getmaxx(), my);
  outtextxy(1, 1, "ArrowCursor");
  outtextxy(mx + 4, 1, "HandCursor");
  outtextxy(1, my + 4, "LeftRightCursor");
  outtextxy(mx + 4, my + 4, "UpDownCursor");
}

constexpr help::ProgramHelp kHelp = {
    .usage = "gcursors",
    .shows =
        "Graphics: the four mouse cursor shapes, one per quadrant of the screen; the\n"
        "pointer takes the shape of the quadrant it is in.\n",
    .keys = "  mouse         move the pointer; a left press ends the program\n",
    .kind = help::Kind::Graphics,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  graphDriver = DETECT;
  initgraph(&graphDriver, &graphMode, pc::suiteDriverDirectory());
  if (graphresult() != grOk) {
    pc::consolePrintf("A graphics adapter is required for this program.\r\n");
    std::exit(1);
  }
  drawQuadrants();
  theMouse.init(MOUSE_PIXELS);
  if (theMouse.isShown() == 0) {
    closegraph();
    pc::consolePrintf("Mouse not detected.\n");
    std::exit(1);
  }
  theMouse.setGraphicsCursor(ArrowCursor);
  currentQuadrant = previousQuadrant = 1;
  do {
    eventCode = theMouse.getEvent(mouseX, mouseY);
    currentQuadrant = quadrantOf(mouseX, mouseY);
    if (currentQuadrant != previousQuadrant) theMouse.setGraphicsCursor(cursorShapes[currentQuadrant - 1]);
    previousQuadrant = currentQuadrant;
  } while (eventCode != MOUSE_LPRESSED);
  theMouse.hide();
  closegraph();
  return 0;
}
