#pragma once
#include <cstdint>

#include "toolkit/menus/menu.h"

class PulldownMenu;

// The unframed row of submenu entries at the top of a menu bar. Left and Right move
// to the neighbouring entry, whose pull-down opens, and on into that pull-down.
class BarMenu : public Menu {
 public:
  // One row; width is the minimum width; style 0 and flags 0.
  BarMenu(EntryList* entries, int16_t width, int16_t gap, const uint8_t* palette);
  ~BarMenu() override;

  void onKey(Event* e) override;

  PulldownMenu* openPulldown = nullptr;  // open below the bar; null when none is
};
