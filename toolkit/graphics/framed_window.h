#pragma once
#include <cstdint>
#include <memory>

#include "toolkit/graphics/graphics_canvas.h"
#include "toolkit/windows/window.h"

// Each build has its own FramedWindow; the inline namespace gives each its own
// linker name, so the two can never be taken for one another.
inline namespace graphics_build {

// The window of panels, menus and controls in the graphics build: plain or bevelled
// frame lines, with CLOSE_BOX a 16-pixel striped title bar holding an 11 x 11 close
// box, and with SAVE_UNDER two screen images of the frame rectangle. While shown,
// saveImage holds the screen under the window; while hidden, the window's own look.
// Shadow bits are kept (hasShadow reports them) but no shadow is drawn.
class FramedWindow : public Window {
 public:
  FramedWindow(int16_t style, int16_t flags, const uint8_t* palette);

  ~FramedWindow() override;
  // w, h: the client size; the image buffers grow with the frame, never shrink.
  void resize(int16_t w, int16_t h) override;
  void moveTo(int16_t x, int16_t y) override;
  bool closeBoxContains(int16_t x, int16_t y) const override;
  // attr 1 to 0x7F becomes the client attribute; 0 and 0x80 to 0xFF keep it.
  void clear(uint8_t ch, uint8_t attr) override;
  void drawFrame(uint8_t style, uint8_t attr) override;
  void saveUnder(const Canvas& bounds) override;
  void restoreUnder(const Canvas& bounds) override;
  void swapUnder(const Canvas& bounds, int16_t visible) override;
  // Pixels: the width in the current text style; lines of the client's line height.
  int16_t textWidth(const char* text) const override;
  int16_t textHeight(int16_t lines) const override;

  // Null without CLOSE_BOX.
  const GraphicsCanvas* closeBox() const { return closeBox_.get(); }
  // The bytes one screen image of the frame takes; 0 before the first resize or
  // without SAVE_UNDER.
  uint32_t imageBytes() const { return imageBytes_; }
  const uint8_t* saveImage() const { return saveImage_.get(); }
  const uint8_t* spareImage() const { return spareImage_.get(); }

 private:
  int16_t titleHeight() const;
  void drawTitleBar(uint8_t attr);

  std::unique_ptr<GraphicsCanvas> area_;
  std::unique_ptr<GraphicsCanvas> frame_;
  std::unique_ptr<GraphicsCanvas> client_;
  std::unique_ptr<GraphicsCanvas> closeBox_;
  std::unique_ptr<uint8_t[]> saveImage_;
  std::unique_ptr<uint8_t[]> spareImage_;
  uint32_t imageBytes_ = 0;
};

}  // namespace graphics_build
