#include "programs/common/menu_demo/menu_demo.h"

#include <cstdio>

#include "toolkit/core/desktop.h"
#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kTextBoxStyle = 0x11;
constexpr int16_t kTextBoxX = 30;
constexpr int16_t kTextBoxY = 10;
constexpr size_t kTextSize = 80;  // labels are at most 39 characters

// Polls only the box's own list, which has no children: nothing but the box can
// receive codes or mouse hits. Ends on Alt-X, or on Esc while the box is the active target.
void runModal(Panel& box, Event& e) {
  do {
    box.children->poll(&e);
    e.code = e.next;
  } while (e.code != KEY_ALT_X && !(box.active && e.code == KEY_ESC && e.target == &box));
}

}  // namespace

void showActionBox(MenuEntry& entry, Event& e, const ActionBoxLook& look) {
  // The Esc that the entry posts to its menu is dispatched at once: a pull-down closes.
  entry.onEscape(&e);
  e.code = e.next;
  desktop->children->poll(&e);

  auto* box = new Panel(look.style, look.flags, look.palette);
  char text[kTextSize];
  std::snprintf(text, sizeof text, "%s Action", entry.label);
  box->resize(box->window->textWidth(text), box->window->textHeight(2));
  box->insert(desktop, look.x, look.y);
  box->window->putString(0, 0, text, 0);
  box->setTarget(&e);
  e.next = 0;
  e.code = 0;

  runModal(*box, e);
  if (e.code == KEY_ESC) {
    box->onEscape(&e);
    swallowLeftRelease(theMouse, e.x, e.y);
    e.next = 0;
  }
  delete box;
}

void showAction(MenuEntry& entry, Event& e) {
  showActionBox(entry, e, ActionBoxLook{kTextBoxStyle, windowFlags, appPalette, kTextBoxX, kTextBoxY});
}

void quitAction(MenuEntry&, Event& e) { e.next = KEY_ALT_X; }

EntryList* newEntryList(std::initializer_list<LabelledAction> entries) {
  auto* list = new EntryList;
  for (const LabelledAction& entry : entries) list->append(new MenuEntry(entry.label, entry.action));
  return list;
}

EntryList* newFileEntries() {
  return newEntryList(
      {{"New", showAction}, {"Open", showAction}, {"Save", showAction}, {"Close", showAction}, {"Exit", quitAction}});
}
