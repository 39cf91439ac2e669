#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace pc {

// The graphics screen on the page's 640 x 480 canvas: presentation paints the changed
// region (and the driver's cursor, composited there only) through the page's paint;
// the page's key and pointer events, queued for take_event, become BIOS codes
// and pointer reports in pixels. Console text goes to standard output, which the
// page shows beside the canvas.
class CanvasBackend : public Backend {
 public:
  CanvasBackend();

  void start() override {}
  bool hasPointingDevice() const override { return true; }
  bool knowsPointerAtStart() const override { return false; }
  bool echoesConsoleText() const override { return true; }
  bool showsGraphics() const override { return true; }

  int64_t nowMs() const override;
  InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) override;
  void presentText(const TextScreen&) override {}
  void presentGraphics(const GraphicsScreen& screen) override;
  void bell() override {}
  void finish(const TextScreen&) override {}

 private:
  bool takeEvents(std::vector<InputEvent>& events);
  void paint(const GraphicsScreen& screen, const PixelRect& region);

  std::vector<uint32_t> picture_;  // what the canvas shows, as RGBA bytes
  PixelRect shownCursor_;
};

}  // namespace pc
