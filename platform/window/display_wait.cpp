/*
 * Waits on the X connection's own descriptor: the constructor collects the display and the Xlib
 * calls, and wait() flushes, checks Xlib's queue, then polls.
 */
#include "platform/window/display_wait.h"

#include <SDL2/SDL_syswm.h>
#include <poll.h>

#include "platform/window/loaded_xlib.h"
#include "platform/window/sdl_library.h"

namespace pc {

DisplayWait::DisplayWait(const SdlLibrary& sdl, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl.GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const auto connectionNumber = loadedXlib<int (*)(void*)>("XConnectionNumber");
  flush_ = loadedXlib<Flush>("XFlush");
  eventsQueued_ = loadedXlib<EventsQueued>("XEventsQueued");
  // fd_ is set last, so usable() stays false unless everything wait() calls was found.
  if (!connectionNumber || !flush_ || !eventsQueued_) return;
  display_ = info.info.x11.display;
  fd_ = connectionNumber(display_);
}

bool DisplayWait::wait(int timeoutMs) const {
  flush_(display_);
  // Events already in Xlib's queue no longer make the descriptor readable, so poll alone could
  // sleep past them.
  if (eventsQueued_(display_, QueuedAlready) > 0) return true;  // read already, by a reply's wait
  pollfd connection{fd_, POLLIN, 0};
  return poll(&connection, 1, timeoutMs < 0 ? -1 : timeoutMs) != 0;  // input, or a signal: look again
}

}  // namespace pc
