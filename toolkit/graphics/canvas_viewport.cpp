/*
 * Intersects a canvas with the screen and holds the viewport there for the object's lifetime,
 * saving the old settings before any change.
 */
#include "toolkit/graphics/canvas_viewport.h"

#include <algorithm>

#include "toolkit/display/canvas.h"

namespace {

int16_t to16(int value) { return static_cast<int16_t>(value); }

}  // namespace

CanvasViewport::CanvasViewport(const Canvas& canvas) {
  getviewsettings(&saved_);
  const int left = std::max<int>(canvas.left(), 0);
  const int top = std::max<int>(canvas.top(), 0);
  const int right = std::min<int>(canvas.right(), getmaxx());
  const int bottom = std::min<int>(canvas.bottom(), getmaxy());
  onScreen_ = canvas.width() > 0 && canvas.height() > 0 && left <= right && top <= bottom;
  if (!onScreen_) return;
  // A canvas at left -5 is cut to 0, so dx_ is -5 and local column 5 maps to viewport column 0.
  dx_ = canvas.left() - left;
  dy_ = canvas.top() - top;
  setviewport(to16(left), to16(top), to16(right), to16(bottom), 1);
}

CanvasViewport::~CanvasViewport() {
  if (onScreen_) setviewport(saved_.left, saved_.top, saved_.right, saved_.bottom, saved_.clip);
}

int16_t CanvasViewport::viewportX(int16_t x) const { return to16(x + dx_); }

int16_t CanvasViewport::viewportY(int16_t y) const { return to16(y + dy_); }
