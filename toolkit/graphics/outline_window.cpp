#include "toolkit/graphics/outline_window.h"

#include "platform/graphics/graphics.h"

namespace {

constexpr int16_t kOutlineStyle = 0x11;

}  // namespace

OutlineWindow::OutlineWindow(const uint8_t* palette)
    : Window(kOutlineStyle, SAVE_UNDER, palette),
      area_(std::make_unique<GraphicsCanvas>()),
      frame_(std::make_unique<GraphicsCanvas>()),
      client_(std::make_unique<GraphicsCanvas>()) {
  setCanvases(area_.get(), frame_.get(), client_.get());
}

OutlineWindow::~OutlineWindow() = default;

// Drawn on the client canvas, which coincides with the frame; the line style and
// write mode go back to the solid copying ones the rest of the toolkit expects.
void OutlineWindow::drawFrame(uint8_t style, uint8_t attr) {
  setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
  setwritemode(XOR_PUT);
  drawBox(0, 0, frame_->width(), frame_->height(), style ? style : ownStyle(), attr ? attr : palette()[0]);
  setwritemode(COPY_PUT);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void OutlineWindow::swapUnder(const Canvas&, int16_t) { drawFrame(0, 0); }
