#pragma once
#include <cstdint>
#include <memory>

#include "toolkit/graphics/graphics_canvas.h"
#include "toolkit/windows/window.h"

inline namespace graphics_build {

// The frame that stands for a panel while it is dragged: a one-pixel dashed line
// drawn by exclusive-or, so drawing it again erases it and nothing is saved. Its
// three canvases always share one rectangle, exactly the size it is given.
class OutlineWindow : public Window {
 public:
  explicit OutlineWindow(const uint8_t* palette);

  ~OutlineWindow() override;
  void drawFrame(uint8_t style, uint8_t attr) override;
  // Hiding and showing both draw the outline once more.
  void swapUnder(const Canvas& bounds, int16_t visible) override;

 private:
  std::unique_ptr<GraphicsCanvas> area_;
  std::unique_ptr<GraphicsCanvas> frame_;
  std::unique_ptr<GraphicsCanvas> client_;
};

}  // namespace graphics_build
