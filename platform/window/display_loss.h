#pragma once

namespace pc {

// When the X server a window is on goes away (a logout, a killed Xvfb), Xlib can only
// end the program, and any further Xlib call, in SDL's clean-up say, would fail again
// and again. Once SDL has connected to an X server, this makes a lost connection call
// forget (which must drop every SDL object unused), say so on standard error and end
// the program at once with status 1. Does nothing for other video drivers.
void endProgramOnDisplayLoss(void (*forget)());

}  // namespace pc
