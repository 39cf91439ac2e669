#pragma once
#include <cstdint>

#include "toolkit/menus/menu.h"

class SubmenuEntry;

// A framed column that opens under an entry of a menu bar, inside the bar's client
// panel. Left and Right go to the bar, so they move to the neighbouring pull-down.
class PulldownMenu : public Menu {
 public:
  // One column, gap 2; width is the minimum client width.
  PulldownMenu(EntryList* entries, int16_t width, int16_t style, int16_t flags, const uint8_t* palette);
  ~PulldownMenu() override;

  // Tells the bar that nothing is open any more, then closes like any interactor.
  void onEscape(Event* e) override;
  void onKey(Event* e) override;

  SubmenuEntry* opener = nullptr;  // the bar entry that opened it last
};
