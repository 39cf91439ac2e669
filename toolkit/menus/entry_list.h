#pragma once

#include "toolkit/menus/menu_entry.h"

// The entries of a menu in the order they were appended, as a ring through their
// nextEntry fields: last->nextEntry is the first entry. The list does not own them.
class EntryList {
 public:
  EntryList() = default;
  EntryList(const EntryList&) = delete;
  EntryList& operator=(const EntryList&) = delete;
  virtual ~EntryList();

  virtual void append(MenuEntry* entry);

  MenuEntry* first() const { return last ? last->nextEntry : nullptr; }
  // Calls visit(entry) for every entry, from the first, once each.
  template <typename Visit>
  void forEach(Visit visit) const {
    MenuEntry* const start = first();
    if (!start) return;
    MenuEntry* entry = start;
    do {
      MenuEntry* next = entry->nextEntry;
      visit(*entry);
      entry = next;
    } while (entry != start);
  }

  MenuEntry* last = nullptr;  // null while empty
};
