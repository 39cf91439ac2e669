/*
 * Draws one menu label, plain or highlighted, and runs the entry's action when it is chosen. Codes
 * other than Enter that reach onKey go on to the parent menu, which moves the target between
 * entries; activate and deactivate then redraw the line in the matching colour.
 */
#include "toolkit/menus/menu_entry.h"

#include <cstring>

#include "toolkit/core/event.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int kTextAttr = 1;
constexpr int kHighlightAttr = 4;

}  // namespace

MenuEntry::MenuEntry(const char* text, MenuAction action) : Panel(0, 0, appPalette), action(action) {
  std::strncpy(label, text, kLabelSize - 1);
  // strncpy writes no terminator when the text has 39 characters or more.
  label[kLabelSize - 1] = '\0';
  resize(window->textWidth(label), window->textHeight(1));
}

MenuEntry::~MenuEntry() = default;

void MenuEntry::paint() { window->putString(0, 0, label, window->palette()[kTextAttr]); }

void MenuEntry::activate() {
  Panel::activate();
  drawLine(window->palette()[kHighlightAttr]);
}

void MenuEntry::deactivate() {
  drawLine(window->palette()[kTextAttr]);
  Panel::deactivate();
}

void MenuEntry::onEnter(Event* e) {
  // An entry that is not active is unselected instead, and its action does not run.
  if (!active) {
    unselect(e);
    return;
  }
  Panel::onEnter(e);
  if (action) action(*this, *e);
}

void MenuEntry::onEscape(Event* e) {
  if (!parent) return;
  parent->setTarget(e);
  e->next = KEY_ESC;  // after setTarget, which clears next
}

void MenuEntry::onKey(Event* e) {
  if (e->code == KEY_ENTER) {
    onEnter(e);
  } else if (parent) {
    parent->onKey(e);
  }
}

// The whole width of the line, so that a highlight shows as a bar.
void MenuEntry::drawLine(uint8_t attr) {
  window->fill(0, 0, window->client()->width(), window->textHeight(1), ' ', attr);
  window->putString(0, 0, label, attr);
}
