#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Control of the headless back end, for tests: a fresh machine, scripted input,
// and the screen as it was last presented.
namespace pc::headless {

struct Options {
  bool mouseInstalled = true;
  bool monochrome = false;
};

// Starts a fresh headless machine: blank video memory, empty keyboard buffer, a new
// mouse driver. Environment settings are not read.
void reset(const Options& options = {});

// Immediately into the keyboard buffer / the mouse driver.
void pushKey(uint16_t code);
// Pointer position in screen units: cells in text mode, pixels in graphics mode.
void mouseMove(int x, int y);
void mousePress(int button);  // 0 left, 1 right, 2 middle
void mouseRelease(int button);

// Input script lines (format in the README), one step taken at each read of the input,
// after what an earlier call queued.
bool queueScript(std::string_view script, std::string* error = nullptr);
bool scriptDone();

// Bells rung since reset.
int bellCount();
// Presentations of a changed text screen since reset.
int presentCount();
// The last presented screen in the dump format (characters, blank line, attributes).
std::string presentedDump();

// Presentations of the graphics screen since reset, and a pixel of the last one
// (colour number, mouse cursor included; -1 before the first).
int graphicsPresentCount();
int presentedPixel(int x, int y);

}  // namespace pc::headless
