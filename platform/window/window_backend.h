#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/window/display_wait.h"
#include "platform/window/key_translator.h"
#include "platform/window/sdl_library.h"

namespace pc {

// The graphics screen in an SDL2 window, integer-scaled to fit the desktop with its
// aspect kept; keys become BIOS codes, pointer reports are in pixels. The window shows
// while the machine is in graphics mode; console text goes to standard output as plain
// text. Closing the window reports the input closed, which ends the program (status 0).
// Constructed without a display (or when the display or SDL cannot be opened) it shows
// nothing and delivers no input, so initgraph reports that no adapter is there. When
// the X server goes away, the program ends at once with status 1 and says so.
class WindowBackend : public Backend {
 public:
  explicit WindowBackend(bool useDisplay);
  ~WindowBackend() override;

  void start() override;
  void usePointer() override;
  bool hasPointingDevice() const override { return renderer_ != nullptr; }
  bool echoesConsoleText() const override { return true; }
  bool showsGraphics() const override { return renderer_ != nullptr; }

  int64_t nowMs() const override;
  InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) override;
  void presentText(const TextScreen& screen) override;
  void presentGraphics(const GraphicsScreen& screen) override;
  void bell() override {}
  void finish(const TextScreen& lastScreen) override;

 private:
  bool open();
  // Waits for the next event up to timeoutMs (negative: no time-out); false when none came.
  bool waitForEvent(SDL_Event& event, int timeoutMs);
  void handle(const SDL_Event& event, std::vector<InputEvent>& events);
  PointerReport pointerAt(int windowX, int windowY) const;
  void updatePicture(const GraphicsScreen& screen, const PixelRect& region);
  void flush();
  SDL_Rect pictureRect() const;
  // The display went away: every SDL object is dropped without a call to SDL.
  void forget();
  static void forgetLive();

  // Presentations closer together than this are gathered into one; any wait shows the last.
  static constexpr uint32_t kFrameIntervalMs = 8;

  static WindowBackend* live_;  // the one whose window is on an X display
  bool useDisplay_;
  const SdlLibrary* sdl_ = nullptr;  // loaded when a window is opened
  bool pointerUsed_ = false;         // the program drives a mouse cursor of its own
  bool closed_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  DisplayWait displayWait_;
  std::vector<uint32_t> picture_;  // what the window shows, as ARGB
  PixelRect shownCursor_;
  KeyTranslator keys_;
  bool visible_ = false;
  bool pending_ = false;  // picture_ holds a frame not yet on the window
  uint32_t lastFrameMs_ = 0;
  uint32_t lastPollMs_ = 0;
};

}  // namespace pc
