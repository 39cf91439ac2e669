#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "toolkit/display/text_canvas.h"
#include "toolkit/windows/screen_views.h"
#include "toolkit/windows/window.h"

inline namespace text_build {

// A one-line frame of box set 3 with nothing inside, dragged around the screen to
// move or resize a panel. It keeps only the cells under its four edges: edge 0 the
// top row, 1 the bottom row (corners included), 2 the left and 3 the right column
// between them.
class OutlineWindow : public Window {
 public:
  explicit OutlineWindow(const uint8_t* palette);

  ~OutlineWindow() override;
  void resize(int16_t w, int16_t h) override;
  // The interior is never painted.
  void clear(uint8_t ch, uint8_t attr) override;
  void drawFrame(uint8_t style, uint8_t attr) override;
  void saveUnder(const Canvas& bounds) override;
  void restoreUnder(const Canvas& bounds) override;
  void swapUnder(const Canvas& bounds, int16_t visible) override;

 private:
  enum class EdgeTransfer { Save, Restore, Swap };
  void transferEdges(EdgeTransfer transfer);

  ScreenViews views_;
  std::array<std::unique_ptr<TextCanvas>, 4> edges_;
};

}  // namespace text_build
