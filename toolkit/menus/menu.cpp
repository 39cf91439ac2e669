/*
 * Lays the entries of a ring out in one row or one column and moves the event target among them.
 * The constructor places the entries, sizes the window from the result and then sizes the entry
 * windows; insert later makes them children of the menu. From then on the top child tells which
 * entry was active last. rememberCurrent copies it into current when the menu is left, entered or
 * stepped forward, so that onEnter can return to it.
 */
#include "toolkit/menus/menu.h"

#include <algorithm>
#include <cstdlib>

#include "platform/console.h"
#include "platform/key_codes.h"
#include "toolkit/core/event.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu_entry.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/windows/window.h"

namespace {

[[noreturn]] void rectangularMenu() {
  // Standard output is the console, whose text-mode line end is CR LF.
  pc::consolePuts("Rectangular menus not supported\r\n");
  std::exit(1);
}

}  // namespace

Menu::Menu(EntryList* entries, int16_t columns, int16_t rows, int16_t gap, int16_t width, int16_t height, int16_t style,
           int16_t flags, const uint8_t* palette)
    : Panel(style, flags, palette), entries(entries), current(entries->first()), gap(gap) {
  // layout writes the final counts and sizes into the parameters, which hide the members of the
  // same name. The members and the window size must be set before arrangeEntries, because
  // entryWidth reads rows and, for a column, the client width. Called from here, the virtual
  // methods are Menu's own, not a subclass's overrides.
  layout(columns, rows, width, height);
  this->columns = columns;
  this->rows = rows;
  resize(width, height);
  arrangeEntries();
}

Menu::~Menu() = default;

void Menu::dragMove(Event* e) {
  Panel::dragMove(e);
  e->next = MOUSE_LUP;
}

void Menu::insert(Interactor* p, int16_t x, int16_t y) {
  Panel::insert(p, x, y);
  entries->forEach([this](MenuEntry& entry) {
    const Canvas* place = entry.window->area();
    entry.insert(this, place->left(), place->top());
  });
  entriesInserted = 1;
}

void Menu::unselect(Event* e) {
  rememberCurrent();
  Panel::unselect(e);
}

void Menu::onEnter(Event* e) {
  rememberCurrent();
  if (current) current->setTarget(e);
}

void Menu::onKey(Event* e) {
  switch (e->code) {
    case pc::keys::Up:
      if (isSingleColumn()) selectPrevious(e);
      break;
    case pc::keys::Left:
      if (isSingleRow()) selectPrevious(e);
      break;
    case pc::keys::Right:
      if (isSingleRow()) selectNext(e);
      break;
    case pc::keys::Down:
      if (isSingleColumn()) selectNext(e);
      break;
    default: Panel::onKey(e); break;
  }
}

// The test for a row comes first, so columns 1 and rows 1 give a row.
void Menu::layout(int16_t& columns, int16_t& rows, int16_t& width, int16_t& height) {
  int16_t count = 0;
  if (rows == 1) {
    int x = 0;
    entries->forEach([&](MenuEntry& entry) {
      entry.placeAt(static_cast<int16_t>(x), 0, false);
      x += window->textWidth(entry.label) + gap;
      ++count;
    });
    // x has run one gap past the last label: labels 4 and 6 wide with gap 2 start at 0 and 6,
    // leave x at 14 and give width 12.
    width = std::max(width, static_cast<int16_t>(x - gap));
    height = window->textHeight(1);
    columns = count;
    rows = 1;
  } else if (columns == 1) {
    int16_t widest = 0;
    entries->forEach([&](MenuEntry& entry) {
      // count is still the number of entries above this one, so the first is placed at
      // textHeight(0).
      entry.placeAt(0, window->textHeight(count), false);
      widest = std::max(widest, window->textWidth(entry.label));
      ++count;
    });
    width = std::max(width, widest);
    height = window->textHeight(count);
    rows = count;
    columns = 1;
  } else {
    rectangularMenu();
  }
}

int16_t Menu::entryWidth(MenuEntry* entry) {
  return isSingleRow() ? window->textWidth(entry->label) : window->client()->width();
}

void Menu::arrangeEntries() {
  entries->forEach([this](MenuEntry& entry) {
    entry.window->resize(entryWidth(&entry), window->textHeight(1));
    entry.window->setPalette(window->palette());
  });
}

int16_t Menu::isSingleRow() { return rows == 1 ? 1 : 0; }

int16_t Menu::isSingleColumn() { return columns == 1 ? 1 : 0; }

void Menu::selectNext(Event* e) {
  rememberCurrent();
  // current is not advanced here; the next rememberCurrent picks up the new entry once it has
  // become the top child.
  if (current) current->nextEntry->setTarget(e);
}

void Menu::selectPrevious(Event* e) {
  // The ring links forward only, so the previous entry is found by walking round until the link
  // leads back to the start. A lone entry is its own predecessor.
  MenuEntry* const from = lastActiveEntry();
  if (!from) return;
  MenuEntry* before = from;
  while (before->nextEntry != from) before = before->nextEntry;
  current = before;
  current->setTarget(e);
}

// Only entries are inserted into a menu; null until they are.
MenuEntry* Menu::lastActiveEntry() const { return static_cast<MenuEntry*>(children->top); }

void Menu::rememberCurrent() {
  if (MenuEntry* entry = lastActiveEntry()) current = entry;
}
