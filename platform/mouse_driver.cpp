#include "platform/mouse_driver.h"

#include "platform/machine.h"

namespace pc {

void mouseInterrupt(MouseRegisters& regs) {
  Machine& machine = Machine::get();
  const uint16_t function = regs.ax;
  if (function == 3) {
    // The position query is what polling loops spin on; it counts as an empty
    // query when nothing has moved or clicked since the previous one.
    static uint32_t lastSerial = 0;
    machine.serviceInput();
    if (machine.mouse().serial() == lastSerial) {
      machine.noteEmptyQuery();
    } else {
      machine.noteBusy();
    }
    lastSerial = machine.mouse().serial();
  }
  // Show and hide bracket every drawing call; the screen is presented at input polls
  // only, so neither the intermediate steps of a redraw nor a flickering cursor reach it.
  machine.mouse().handle(regs);
}

}  // namespace pc
