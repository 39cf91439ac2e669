#include "toolkit/graphics/text_button.h"

#include <cstring>

#include "platform/graphics/graphics.h"
#include "toolkit/graphics/canvas_viewport.h"
#include "toolkit/graphics/graphics_canvas.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kInitialSide = 25;
constexpr int16_t kLabelShift = 2;  // the label sits this far right of the client's centre

// A bounded copy that may overlap its source (setLabel(label, fontName) is allowed).
void copyText(char (&field)[TextButton::kTextSize], const char* text) {
  const size_t n = text ? strnlen(text, TextButton::kTextSize - 1) : 0;
  if (n) std::memmove(field, text, n);
  field[n] = '\0';
}

}  // namespace

TextButton::TextButton(const char* text, const char* font, int16_t style, int16_t flags, const uint8_t* palette,
                       PushAction action)
    : Panel(style, flags, palette), action(action) {
  copyText(label, text);
  copyText(fontName, font);
  resize(kInitialSide, kInitialSide);
}

TextButton::~TextButton() = default;

// The user character size asks the label to fill the client, but it only takes
// effect for text styles of size 0; under the toolkit's size 4 labels keep their size.
void TextButton::paint() {
  if (label[0] == '\0') return;
  Canvas& client = *window->client();
  setusercharsize(1, 1, 1, 1);
  const int16_t th = static_cast<int16_t>(textheight(label) * 4 / 3);
  const int16_t tw = textwidth(label);
  setusercharsize(client.width(), tw, client.height(), th);
  theMouse.cursorOff();
  client.fill(0, 0, client.width(), client.height(), ' ', window->palette()[1]);
  {
    const CanvasViewport viewport(client);
    setcolor(attrForeground(window->palette()[1]));
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    if (viewport.onScreen())
      outtextxy(viewport.viewportX(static_cast<int16_t>(client.width() / 2 + kLabelShift)),
                viewport.viewportY(static_cast<int16_t>(client.height() / 2)), label);
  }
  theMouse.cursorOn();
}

void TextButton::onEnter(Event* e) { choosePushButton(*this, action, *e); }

void TextButton::setLabel(const char* text, const char* font) {
  copyText(label, text);
  copyText(fontName, font);
  paint();
}
