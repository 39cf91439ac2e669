/*
 * Serves key requests from the machine's keyboard buffer, servicing input before a peek so a fresh
 * key can count.
 */
#include "platform/bios_keyboard.h"

#include "platform/machine.h"

namespace pc {

uint16_t bioskey(int cmd) {
  Machine& machine = Machine::get();
  switch (cmd) {
    case 0: machine.waitForKey(); return machine.keyboard().pop();
    case 1:
      machine.serviceInput();
      if (!machine.keyboard().empty()) return machine.keyboard().front();
      machine.noteEmptyQuery();
      // Looks again in case a key arrived during noteEmptyQuery.
      return machine.keyboard().empty() ? 0 : machine.keyboard().front();
    default: return 0;
  }
}

}  // namespace pc
