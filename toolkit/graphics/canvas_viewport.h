#pragma once
#include <cstdint>

#include "platform/graphics/graphics.h"

class Canvas;

// Makes the part of a canvas that lies on the screen the clipping viewport while the
// object lives, then puts the previous viewport back. The viewport's origin is the
// canvas's own only while the canvas starts on the screen, so local coordinates of
// the canvas go through viewportX and viewportY.
class CanvasViewport {
 public:
  explicit CanvasViewport(const Canvas& canvas);
  ~CanvasViewport();
  CanvasViewport(const CanvasViewport&) = delete;
  CanvasViewport& operator=(const CanvasViewport&) = delete;

  // False when nothing of the canvas is on the screen: then the viewport is unchanged
  // and nothing should be drawn.
  bool onScreen() const { return onScreen_; }
  int16_t viewportX(int16_t x) const;
  int16_t viewportY(int16_t y) const;

 private:
  viewporttype saved_{};
  int dx_ = 0;  // canvas origin minus viewport origin
  int dy_ = 0;
  bool onScreen_ = false;
};
