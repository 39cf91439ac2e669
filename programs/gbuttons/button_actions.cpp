/*
 * Provides actions and face drawings for buttons: the actions take the button and the event, and
 * both arrows come from one outline that drawArrow places around the centre of the button's client
 * area.
 */
#include "programs/gbuttons/button_actions.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/graphics/graphics.h"
#include "toolkit/core/event.h"
#include "toolkit/core/panel.h"
#include "toolkit/graphics/graphics_canvas.h"
#include "toolkit/graphics/text_button.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

constexpr char kPress[] = "Press";
constexpr char kPressAgain[] = "Press Again";

struct Point {
  int x;
  int y;
};

// The left arrow's outline around the centre, closed; the right arrow is its mirror.
constexpr Point kLeftArrow[] = {{6, 6}, {6, -6}, {-2, -6}, {-2, -10}, {-8, 0}, {-2, 10}, {-2, 6}, {6, 6}};

// mirror: 1 draws the left arrow, -1 the right one.
void drawArrow(Panel& button, int mirror) {
  const Canvas* client = button.window->client();
  const int cx = client->left() + client->width() / 2;
  const int cy = client->top() + client->height() / 2;
  const int16_t colour = attrForeground(button.window->palette()[1]);
  // The tip at -8, 0 falls 8 left of the centre with mirror 1 and 8 right of it with -1.
  const auto x = [&](const Point& p) { return static_cast<int16_t>(cx + mirror * p.x); };
  const auto y = [&](const Point& p) { return static_cast<int16_t>(cy + p.y); };
  theMouse.cursorOff();
  setcolor(colour);
  moveto(x(kLeftArrow[0]), y(kLeftArrow[0]));
  for (size_t i = 1; i < std::size(kLeftArrow); ++i) lineto(x(kLeftArrow[i]), y(kLeftArrow[i]));
  setfillstyle(SOLID_FILL, colour);
  // The fill stops at its border colour, the one the outline was drawn in, and the centre lies
  // inside the closed outline in both directions.
  floodfill(static_cast<int16_t>(cx), static_cast<int16_t>(cy), colour);
  theMouse.cursorOn();
}

}  // namespace

void doNothing(Panel&, Event&) {}

// Leaves Alt-X in e.next instead of ending the program here.
void quitAction(Panel&, Event& e) { e.next = KEY_ALT_X; }

void togglePress(Panel& button, Event&) {
  auto* text = dynamic_cast<TextButton*>(&button);
  if (!text) return;
  // A label other than Press turns into Press.
  text->setLabel(std::strcmp(text->label, kPress) == 0 ? kPressAgain : kPress, text->fontName);
}

void drawLeftArrow(Panel& button) { drawArrow(button, 1); }

void drawRightArrow(Panel& button) { drawArrow(button, -1); }
