/*
 * Reads key codes from the BIOS keyboard buffer, asking first whether a key waits, because a plain
 * read would block the event loop until one came.
 */
#include "toolkit/core/keyboard.h"

#include "platform/bios_keyboard.h"
#include "platform/key_codes.h"

namespace {

constexpr int kKeyWaiting = 1;
constexpr int kReadKey = 0;

}  // namespace

int16_t pollKey() {
  if (pc::bioskey(kKeyWaiting) == 0) return 0;
  return static_cast<int16_t>(pc::bioskey(kReadKey));
}

bool isShiftedArrow(int16_t key) {
  switch (static_cast<uint16_t>(key)) {
    case pc::keys::ShiftUp:
    case pc::keys::ShiftDown:
    case pc::keys::ShiftLeft:
    case pc::keys::ShiftRight: return true;
    default: return false;
  }
}
