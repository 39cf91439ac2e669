#pragma once

namespace pc {

// When the X server a window is on goes away (a logout, a killed Xvfb), Xlib can only
// end the program, and any further Xlib call, in SDL's clean-up say, would fail again
// and again. Once SDL has connected to an X server, this makes a lost connection call
// forget (which must drop every SDL object unused), say so on standard error and end
// the program at once with status 1. Does nothing for other video drivers.
void endProgramOnDisplayLoss(void (*forget)());

// Before SDL connects to an X server (it keeps the protocol error handler it finds, and
// puts it back before it lets go of its connections): an event sent to a window that is
// no longer there is no error. SDL sends its window such an event to end its own wait,
// through a second connection, and the server may take the last one after the window
// closed at the program's end; Xlib's default would then end the program with status 1.
// The window back end waits without SDL's wait on X (DisplayWait); this covers the rest.
// Every other protocol error goes to the handler there was.
void ignoreEventsSentToAWindowGone();

}  // namespace pc
