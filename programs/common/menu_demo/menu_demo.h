#pragma once
#include <cstdint>
#include <initializer_list>

#include "toolkit/menus/menu_entry.h"

class EntryList;

// The look and place of the box that names a chosen entry.
struct ActionBoxLook {
  int16_t style;
  int16_t flags;
  const uint8_t* palette;
  int16_t x;  // where the box goes in the desktop
  int16_t y;
};

// Closes the entry's menu, then shows the entry's label followed by " Action" in a
// box of the given look, modally, until Esc on the box or Alt-X (which stays posted,
// so that the main loop ends too).
void showActionBox(MenuEntry& entry, Event& e, const ActionBoxLook& look);
// showActionBox in the text demos' look: style 0x11, windowFlags, appPalette, at (30, 10).
void showAction(MenuEntry& entry, Event& e);
// Posts Alt-X: the main loop ends after the dispatch that ran the action.
void quitAction(MenuEntry& entry, Event& e);

// One entry of newEntryList: its label and what choosing it does.
struct LabelledAction {
  const char* label;
  MenuAction action;
};
// A new list of new entries, appended in the given order; the caller keeps both.
EntryList* newEntryList(std::initializer_list<LabelledAction> entries);
// "New", "Open", "Save", "Close" showing their action and "Exit" ending the program.
EntryList* newFileEntries();
