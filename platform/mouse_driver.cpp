#include "platform/mouse_driver.h"

#include "platform/machine.h"

namespace pc {

// Show and hide bracket every drawing call; the screen is presented at input polls
// only, so neither the intermediate steps of a redraw nor a flickering cursor reach it.
// The press and release counters (functions 5 and 6) report what the position query
// delivered, so that one poll of all three sees one step of the input.
void mouseInterrupt(MouseRegisters& regs) {
  Machine& machine = Machine::get();
  const uint16_t function = regs.ax;
  if (function == 3) {
    machine.queryMouse(regs);
    return;
  }
  machine.mouse().handle(regs);
  if (function == 0) machine.noteMouseReset();
}

}  // namespace pc
