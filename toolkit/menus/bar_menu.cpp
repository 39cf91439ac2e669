#include "toolkit/menus/bar_menu.h"

#include "platform/key_codes.h"
#include "toolkit/core/event.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/windows/window.h"

namespace {

int16_t firstEntryHeight(const EntryList* entries) {
  const MenuEntry* first = entries->first();
  return first ? first->window->area()->height() : 0;
}

}  // namespace

BarMenu::BarMenu(EntryList* entries, int16_t width, int16_t gap, const uint8_t* palette)
    : Menu(entries, 0, 1, gap, width, firstEntryHeight(entries), 0, 0, palette) {}

BarMenu::~BarMenu() = default;

// Menu::onKey leaves an arrow's code in place; the entry it made the target moves on
// into the pull-down that becoming the target opened.
void BarMenu::onKey(Event* e) {
  Menu::onKey(e);
  if ((e->code == pc::keys::Left || e->code == pc::keys::Right) && e->target) e->target->onEnter(e);
}
