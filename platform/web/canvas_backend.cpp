#include "platform/web/canvas_backend.h"

#include <algorithm>

#include "platform/web/dom_key_translator.h"
#include "platform/web/web_page.h"
#include "platform/window/make_window_backend.h"

namespace pc {
namespace {

constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;
constexpr int kKeyNameBytes = 32;

// What the page's take_event gives: a key (modifier bits and KeyboardEvent.key), or a
// pointer move, press or release (canvas pixels and the DOM button number).
enum EventKind { kNone = 0, kKey = 1, kMove = 2, kPress = 3, kRelease = 4 };

// The DOM's button numbers (0 left, 1 middle, 2 right) as a pointer report's.
uint8_t buttonOf(int domButton) {
  switch (domButton) {
    case 2: return 1;
    case 1: return 2;
    default: return 0;
  }
}

// The palette entry 0xRRGGBB as the canvas's bytes R, G, B, A in a little-endian word.
uint32_t canvasColour(uint8_t colour) {
  const uint32_t rgb = kGraphicsPalette[colour];
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

CanvasBackend::CanvasBackend() : picture_(static_cast<size_t>(kWidth) * kHeight, canvasColour(0)) {}

bool CanvasBackend::takeEvents(std::vector<InputEvent>& events) {
  bool took = false;
  int values[4];
  char key[kKeyNameBytes];
  for (int kind; (kind = web::pageTakeEvent(values, key, kKeyNameBytes)) != kNone;) {
    took = true;
    if (kind == kKey) {
      if (const uint16_t code = biosCodeOfDomKey(key, static_cast<uint8_t>(values[3])))
        events.push_back(InputEvent::ofKey(code));
      continue;
    }
    PointerReport report;
    report.place = PointerReport::Pixel;
    report.column = static_cast<int16_t>(values[0]);
    report.row = static_cast<int16_t>(values[1]);
    report.action = kind == kPress     ? PointerReport::Press
                    : kind == kRelease ? PointerReport::Release
                                       : PointerReport::Motion;
    report.button = buttonOf(values[2]);
    events.push_back(InputEvent::ofPointer(report));
  }
  return took;
}

int64_t CanvasBackend::nowMs() const { return static_cast<int64_t>(web::nowMs()); }

InputStatus CanvasBackend::readInput(int timeoutMs, std::vector<InputEvent>& events) {
  if (takeEvents(events) || timeoutMs == 0) return InputStatus::Open;
  web::waitForInput(timeoutMs);
  takeEvents(events);
  return InputStatus::Open;
}

void CanvasBackend::presentGraphics(const GraphicsScreen& screen) {
  const PixelRect cursor = screen.cursor.area();
  paint(screen, screen.damage.unite(shownCursor_).unite(cursor));
  shownCursor_ = cursor;
}

void CanvasBackend::paint(const GraphicsScreen& screen, const PixelRect& region) {
  const PixelRect r = region.intersect(Framebuffer::bounds());
  if (r.empty()) return;
  const PixelRect cursor = screen.cursor.area();
  for (int y = r.top; y <= r.bottom; ++y) {
    const uint8_t* source = screen.framebuffer->pixels() + y * kWidth;
    uint32_t* target = picture_.data() + y * kWidth;
    for (int x = r.left; x <= r.right; ++x)
      target[x] = canvasColour(cursor.contains(x, y) ? screen.cursor.composite(x, y, source[x]) : source[x]);
  }
  web::pagePaint(picture_.data(), r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
}

// The graphics library asks for "the window back end"; in the page that is the canvas.
std::unique_ptr<Backend> makeWindowBackend(bool) { return std::make_unique<CanvasBackend>(); }

}  // namespace pc
