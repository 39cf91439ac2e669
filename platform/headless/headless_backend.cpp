#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/machine.h"
#include "platform/screen_dump.h"

namespace pc {
namespace {

// A test that waits for input it never gives would hang; after this many waits
// without anything to deliver, the headless machine says so and stops.
constexpr int kMaxFruitlessWaits = 100000;
constexpr unsigned kMaxSleepAfterScriptMs = 10000;

}  // namespace

HeadlessBackend::HeadlessBackend(bool pointingDevice, bool endWhenScriptDone)
    : pointingDevice_(pointingDevice), endWhenScriptDone_(endWhenScriptDone) {}

void HeadlessBackend::start(Machine& machine) { machine_ = &machine; }

bool HeadlessBackend::queueScript(std::string_view script, std::string* error) {
  std::string problem;
  const bool ok = parseInputScript(script, steps_, problem);
  if (!ok && error) *error = problem;
  return ok;
}

bool HeadlessBackend::pumpInput(int timeoutMs) {
  if (!steps_.empty()) {
    fruitlessWaits_ = 0;
    sleptSinceInputMs_ = 0;
    const InputStep step = steps_.front();
    steps_.pop_front();
    apply(step);
    return step.kind != InputStep::Idle;
  }
  if (timeoutMs <= 0) return false;
  if (endWhenScriptDone_) std::exit(kScriptEndStatus);
  if (++fruitlessWaits_ > kMaxFruitlessWaits) {
    std::fprintf(stderr, "headless: the program waits for input that never comes\n");
    std::abort();
  }
  return false;
}

void HeadlessBackend::delay(unsigned ms) {
  if (!endWhenScriptDone_ || !steps_.empty()) return;
  sleptSinceInputMs_ += ms;
  if (sleptSinceInputMs_ >= kMaxSleepAfterScriptMs) std::exit(kScriptEndStatus);
}

void HeadlessBackend::apply(const InputStep& step) {
  MouseDriverState& mouse = machine_->mouse();
  const int unit = machine_->graphicsMode() ? 1 : 8;
  switch (step.kind) {
    case InputStep::Key:
      machine_->keyboard().push(step.key);
      break;
    case InputStep::Move:
      mouse.moveTo(step.x * unit, step.y * unit);
      break;
    case InputStep::Press:
      mouse.press(static_cast<MouseDriverState::Button>(step.button));
      break;
    case InputStep::Release:
      mouse.release(static_cast<MouseDriverState::Button>(step.button));
      break;
    case InputStep::Idle:
      break;
  }
}

void HeadlessBackend::presentText(const TextScreen& screen) {
  ++presents_;
  std::memcpy(lastCells_.data(), screen.cells, lastCells_.size());
  monochrome_ = screen.monochrome;
}

void HeadlessBackend::presentGraphics(const GraphicsScreen& screen) {
  ++graphicsPresents_;
  const uint8_t* pixels = screen.framebuffer->pixels();
  picture_.assign(pixels, pixels + Framebuffer::kWidth * Framebuffer::kHeight);
  const PixelRect cursor = screen.cursor.area();
  for (int y = cursor.top; y <= cursor.bottom; ++y)
    for (int x = cursor.left; x <= cursor.right; ++x) {
      uint8_t& pixel = picture_[y * Framebuffer::kWidth + x];
      pixel = screen.cursor.composite(x, y, pixel);
    }
}

std::string HeadlessBackend::lastDump() const {
  TextScreen screen;
  screen.cells = lastCells_.data();
  screen.monochrome = monochrome_;
  return formatTextDump(screen);
}

}  // namespace pc
