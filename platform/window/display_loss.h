#pragma once

namespace pc {

// When the X server a window is on goes away (a logout, a killed Xvfb), Xlib can only
// end the program, and any further Xlib call, in SDL's clean-up say, would fail again
// and again. Once SDL has connected to an X server, this makes a lost connection call
// forget (which must drop every SDL object unused), say so on standard error and end
// the program at once with status 1. Does nothing for other video drivers.
void endProgramOnDisplayLoss(void (*forget)());

// A request the X server refused (a protocol error) is said on standard error, once for
// each kind of error and request, and the program goes on, where Xlib's own handler
// would end it: no graphics program is worth ending for a request that failed, a stale
// window id at its end say. Called once SDL is loaded and before it connects, so that
// SDL, which puts back the handler it found when it lets the display go, keeps this one
// to the end.
void reportProtocolErrors();

}  // namespace pc
