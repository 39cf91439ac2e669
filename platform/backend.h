#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "platform/input_event.h"
#include "platform/text_screen.h"

namespace pc {

// How a back end's input stands after a read.
enum class InputStatus : uint8_t {
  Open,    // more may come
  Ended,   // nothing more will come (end of file, a script run out): what came is still read
  HungUp,  // the terminal is gone: nothing that came can be shown or answered any more
  Closed,  // the user closed the program's window
};

// Where the screen goes and where input comes from: the terminal, a window, or memory.
// A back end reads input and hands it back as events in arrival order; the machine
// delivers them. It shows what the machine presents.
class Backend {
 public:
  virtual ~Backend() = default;

  // Called once, right after the machine chose this back end.
  virtual void start() = 0;
  // True when there is a pointing device, so a mouse driver counts as installed.
  virtual bool hasPointingDevice() const = 0;
  // True when console text should also go to standard output as plain text.
  virtual bool echoesConsoleText() const = 0;
  // The program reset its mouse driver: from now on it wants pointer reports.
  virtual void usePointer() {}
  // False when the pointer's place is unknown until its first report (a page, where the
  // mouse may be anywhere): the driver's cursor is then not drawn before that report.
  virtual bool knowsPointerAtStart() const { return true; }

  // A readInput time-out that waits until input comes or ends, with no timer at all.
  static constexpr int kNoTimeout = -1;
  // Appends all input that is ready to events. When none is, waits for some up to
  // timeoutMs (0: does not wait; kNoTimeout: as long as it takes).
  virtual InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) = 0;
  // This back end's clock, in milliseconds.
  virtual int64_t nowMs() const = 0;
  // Lets ms milliseconds of this back end's clock pass, appending input that arrives
  // meanwhile (a back end that reads none then just waits). By default it reads input
  // until the time is up or the input ends.
  virtual InputStatus delay(unsigned ms, std::vector<InputEvent>& events);

  // Shows the text screen; called whenever it may have changed.
  virtual void presentText(const TextScreen& screen) = 0;
  // True when this back end can show the graphics screen (graphics mode 0x12).
  virtual bool showsGraphics() const { return false; }
  // Shows the graphics screen; called whenever it may have changed while in graphics mode.
  virtual void presentGraphics(const GraphicsScreen&) {}
  virtual void bell() = 0;

  // Puts the display back as it was before start, leaving the last picture visible.
  // May be called more than once, and from the exit path of a signal.
  virtual void finish(const TextScreen& lastScreen) = 0;
};

// What a graphics program adds to the choice of back end. The graphics library hands
// it over when it enters graphics mode, so that a text program links none of it and a
// graphics program cannot be linked without it.
struct GraphicsBackends {
  std::unique_ptr<Backend> (*makeWindow)(bool useDisplay);
  // The graphics screen on a terminal that shows pictures; null where the build has
  // none, and a null result on a terminal that shows none.
  std::unique_ptr<Backend> (*makePictureTerminal)();
  // The graphics screen for VPC_DUMP; null where the build writes no dumps.
  bool (*writePng)(const char* path, const Framebuffer& framebuffer);
};

// Picks the back end from VPC_DISPLAY and the standard streams. A program about to
// use the graphics screen (graphics not null) gets a window by default when a display
// is there, else the terminal when it shows pictures.
std::unique_ptr<Backend> makeBackend(const GraphicsBackends* graphics = nullptr);

}  // namespace pc
