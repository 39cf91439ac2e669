#pragma once
#include <SDL2/SDL.h>

namespace pc {

struct SdlLibrary;

// A wait for input on the X display connection of an SDL window, in place of SDL's own.
// SDL's wait has a second connection send the window a wake-up whenever an event comes
// in meanwhile; nothing orders that request after the window's own, so a busy X server
// may carry it out after the program's end destroyed the window, and the BadWindow it
// earns is read when SDL closes that connection. This wait sends nothing.
class DisplayWait {
 public:
  DisplayWait() = default;  // cannot wait: no window, or not on X
  DisplayWait(const SdlLibrary& sdl, SDL_Window* window);

  bool usable() const { return fd_ >= 0; }
  // Sends what is buffered, then waits until input may be there or timeoutMs passed
  // (negative: no time-out); false when the time ran out.
  bool wait(int timeoutMs) const;

 private:
  using Flush = int (*)(void* display);
  using EventsQueued = int (*)(void* display, int mode);

  void* display_ = nullptr;  // Xlib's Display, owned by SDL
  int fd_ = -1;
  Flush flush_ = nullptr;
  EventsQueued eventsQueued_ = nullptr;
};

}  // namespace pc
