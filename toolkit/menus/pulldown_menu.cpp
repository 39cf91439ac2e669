/*
 * A column menu that sends Left and Right to the bar holding its opener, and clears the bar's
 * record of the open pull-down before the base class handles Esc.
 */
#include "toolkit/menus/pulldown_menu.h"

#include "platform/key_codes.h"
#include "toolkit/core/event.h"
#include "toolkit/menus/bar_menu.h"
#include "toolkit/menus/submenu_entry.h"

PulldownMenu::PulldownMenu(EntryList* entries, int16_t width, int16_t style, int16_t flags, const uint8_t* palette)
    : Menu(entries, 1, 0, 2, width, 0, style, flags, palette) {}

PulldownMenu::~PulldownMenu() = default;

void PulldownMenu::onEscape(Event* e) {
  if (opener) {
    if (auto* bar = dynamic_cast<BarMenu*>(opener->parent)) bar->openPulldown = nullptr;
  }
  Menu::onEscape(e);
}

void PulldownMenu::onKey(Event* e) {
  // These two codes never reach Menu::onKey from here, even without an opener.
  if (e->code == pc::keys::Left || e->code == pc::keys::Right) {
    if (opener && opener->parent) opener->parent->onKey(e);
    return;
  }
  Menu::onKey(e);
}
