#pragma once
#include <cstdint>

#include "toolkit/core/panel.h"

class EntryList;
class MenuEntry;

// The entries of a list laid out in one row or one column and inserted as the menu's
// children when the menu is first inserted. The arrow keys of the menu's direction
// move the target round the entry ring. The most recently active entry is always the
// top child, since activating an entry raises it.
class Menu : public Panel {
 public:
  // width and height are minimums, in the window's text units. At least one of
  // columns and rows must be 1; otherwise the program ends with a message.
  Menu(EntryList* entries, int16_t columns, int16_t rows, int16_t gap, int16_t width, int16_t height, int16_t style,
       int16_t flags, const uint8_t* palette);
  ~Menu() override;

  // After a drag by the frame the release goes to the menu, which hands the target back to its entry.
  void dragMove(Event* e) override;
  void insert(Interactor* p, int16_t x, int16_t y) override;
  void unselect(Event* e) override;
  // Passes the target on to the current entry.
  void onEnter(Event* e) override;
  void onKey(Event* e) override;

  // Places the entries (not yet inserted) and gives the menu's size; all in and out.
  virtual void layout(int16_t& columns, int16_t& rows, int16_t& width, int16_t& height);
  virtual int16_t entryWidth(MenuEntry* entry);
  // Sizes every entry's window and gives it the menu's palette.
  virtual void arrangeEntries();
  virtual int16_t isSingleRow();
  virtual int16_t isSingleColumn();
  virtual void selectNext(Event* e);
  virtual void selectPrevious(Event* e);

  EntryList* entries;  // not owned
  MenuEntry* current;  // the entry the menu returns to
  int16_t entriesInserted = 0;
  int16_t rows = 0;
  int16_t columns = 0;
  int16_t gap;  // between the entries of a row, in the window's text units

 private:
  MenuEntry* lastActiveEntry() const;
  void rememberCurrent();
};
