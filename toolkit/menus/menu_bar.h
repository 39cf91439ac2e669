#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

class BarMenu;
class EntryList;

// A panel with a bar menu on its top line and a client panel below it, in which the
// pull-downs of the bar entries open.
class MenuBar : public Panel {
 public:
  // entries: the bar's submenu entries; width: the bar's minimum width; height: the
  // menu bar's client height, bar line included.
  MenuBar(EntryList* entries, int16_t width, int16_t height, int16_t gap, int16_t style, int16_t flags,
          const uint8_t* palette);
  ~MenuBar() override;

  void insert(Interactor* p, int16_t x, int16_t y) override;

  BarMenu* barMenu;    // owned
  Panel* clientPanel;  // owned
};
