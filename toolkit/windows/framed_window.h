#pragma once
#include <cstdint>
#include <memory>

#include "toolkit/display/text_canvas.h"
#include "toolkit/windows/screen_views.h"
#include "toolkit/windows/window.h"

// Each build has its own FramedWindow; the inline namespace gives each its own
// linker name, so the two can never be taken for one another.
inline namespace text_build {

// The window of panels, menus and dialogs: frame lines, a close box, a drop shadow
// and a save-under buffer. While shown, saveBuffer holds the screen cells under the
// frame; while hidden, the window's own cells. The shadow is two frameless windows
// (a row below or above, two columns beside) that save the cells they darken.
class FramedWindow : public Window {
 public:
  FramedWindow(int16_t style, int16_t flags, const uint8_t* palette);

  ~FramedWindow() override;
  void resize(int16_t w, int16_t h) override;
  void moveTo(int16_t x, int16_t y) override;
  // The middle cell of the close box, the third cell of the top border.
  bool closeBoxContains(int16_t x, int16_t y) const override;
  // attr 1 to 0x7F becomes the client attribute; 0 and 0x80 to 0xFF keep it.
  void clear(uint8_t ch, uint8_t attr) override;
  void drawFrame(uint8_t style, uint8_t attr) override;
  void saveUnder(const Canvas& bounds) override;
  void restoreUnder(const Canvas& bounds) override;
  void shadowPart(const Canvas& bounds, int16_t mode, int16_t shade) override;
  void shadows(const Canvas& bounds, int16_t mode, int16_t shade) override;
  void swapUnder(const Canvas& bounds, int16_t visible) override;
  int16_t textWidth(const char* text) const override;
  int16_t textHeight(int16_t lines) const override;

 private:
  void placeShadows(int16_t side);

  ScreenViews views_;
  std::unique_ptr<TextCanvas> saveBuffer_;
  std::unique_ptr<FramedWindow> bottomShadow_;
  std::unique_ptr<FramedWindow> sideShadow_;
};

}  // namespace text_build
