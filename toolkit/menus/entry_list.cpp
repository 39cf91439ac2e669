/*
 * Appends entries in constant time to a ring reached through its last element.
 */
#include "toolkit/menus/entry_list.h"

EntryList::~EntryList() = default;

void EntryList::append(MenuEntry* entry) {
  if (!last) {
    entry->nextEntry = entry;
  } else {
    entry->nextEntry = last->nextEntry;
    last->nextEntry = entry;
  }
  last = entry;
}
