#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

class MenuEntry;

// What choosing an entry does; it gets the chosen entry and the loop's event record.
using MenuAction = void (*)(MenuEntry& entry, Event& e);

// One line of a menu: an unframed panel that shows its label in palette colour 1,
// lights the whole line in colour 4 while active, and runs its action when chosen
// (Enter, or the left button released over it) while active.
class MenuEntry : public Panel {
 public:
  static constexpr int kLabelSize = 40;  // 39 characters and the terminator

  // Style 0, flags 0 and appPalette; a longer label is cut to 39 characters. The
  // entry is sized to its label until its menu arranges it.
  MenuEntry(const char* label, MenuAction action);
  ~MenuEntry() override;

  void paint() override;
  void activate() override;
  void deactivate() override;
  void onEnter(Event* e) override;
  // Hands the target to the menu and posts Esc to it.
  void onEscape(Event* e) override;
  // Enter chooses; every other code goes to the menu.
  void onKey(Event* e) override;

  char label[kLabelSize];
  MenuAction action;
  MenuEntry* nextEntry = nullptr;  // the entry ring of its EntryList

 private:
  void drawLine(uint8_t attr);
};
