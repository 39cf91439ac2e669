#pragma once
#include <memory>

#include "platform/graphics/graphics_screen.h"
#include "platform/text_screen.h"

namespace pc {

class Machine;

// Where the screen goes and where input comes from: the terminal, a window, or memory.
// A back end feeds keys into the machine's keyboard buffer and pointer reports into
// its mouse driver, in arrival order, and shows what the machine presents.
class Backend {
 public:
  virtual ~Backend() = default;

  // Called once, right after the machine chose this back end.
  virtual void start(Machine& machine) = 0;
  // True when there is a pointing device, so a mouse driver counts as installed.
  virtual bool hasPointingDevice() const = 0;
  // True when console text should also go to standard output as plain text.
  virtual bool echoesConsoleText() const = 0;

  // Reads all input that is ready. When none is, waits for some up to timeoutMs
  // (0: does not wait). Returns true when it delivered anything.
  virtual bool pumpInput(int timeoutMs) = 0;

  // Shows the text screen; called whenever it may have changed.
  virtual void presentText(const TextScreen& screen) = 0;
  // True when this back end can show the graphics screen (graphics mode 0x12).
  virtual bool showsGraphics() const { return false; }
  // Shows the graphics screen; called whenever it may have changed while in graphics mode.
  virtual void presentGraphics(const GraphicsScreen&) {}
  virtual void bell() = 0;
  // Waits ms milliseconds of this back end's clock, reading input meanwhile.
  virtual void delay(unsigned ms) = 0;

  // Puts the display back as it was before start, leaving the last picture visible.
  // May be called more than once, and from the exit path of a signal.
  virtual void finish(const TextScreen& lastScreen) = 0;
};

// Picks the back end from VPC_DISPLAY and the standard streams. A program about to
// use the graphics screen gets a window by default when a display is there, else the
// terminal when it shows pictures.
std::unique_ptr<Backend> makeBackend(bool forGraphics = false);

// The window back end lives in a library of its own, since it brings SDL with it; the
// graphics library registers it before its first use of the machine, so that text
// programs never load SDL.
using WindowBackendMaker = std::unique_ptr<Backend> (*)(bool useDisplay);
void registerWindowBackend(WindowBackendMaker maker);
// Likewise the graphics screen on a terminal that shows pictures (it brings libsixel):
// the maker asks the terminal and gives nullptr when it shows none.
using PictureTerminalMaker = std::unique_ptr<Backend> (*)();
void registerPictureTerminalBackend(PictureTerminalMaker maker);

}  // namespace pc
