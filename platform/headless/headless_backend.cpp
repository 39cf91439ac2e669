#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen_dump.h"

namespace pc {
namespace {

// A test that waits for input it never gives would hang; after this many waits
// without anything to deliver, the headless machine says so and stops.
constexpr int kMaxFruitlessWaits = 100000;
constexpr unsigned kMaxSleepAfterScriptMs = 10000;

}  // namespace

HeadlessBackend::HeadlessBackend(const HeadlessSetup& setup)
    : pointingDevice_(setup.pointingDevice), endWhenScriptDone_(setup.endWhenScriptDone) {}

bool HeadlessBackend::queueScript(std::string_view script, std::string* error) {
  std::string problem;
  const bool ok = parseInputScript(script, steps_, problem);
  if (!ok && error) *error = problem;
  return ok;
}

InputStatus HeadlessBackend::readInput(int timeoutMs, std::vector<InputEvent>& events) {
  clockMs_ += kReadMs;
  // A wait or settle step ends at a read, and the step behind it comes at that read.
  while (!steps_.empty() && (steps_.front().kind == InputStep::Wait || steps_.front().kind == InputStep::Settle)) {
    if (steps_.front().kind == InputStep::Wait ? !waitIsOver(timeoutMs) : !settled(timeoutMs)) return InputStatus::Open;
    steps_.pop_front();
    stepSinceMs_ = -1;
  }
  if (steps_.empty()) return scriptRunOut(timeoutMs);
  fruitlessWaits_ = 0;
  sleptSinceInputMs_ = 0;
  InputStep& step = steps_.front();
  if (step.kind == InputStep::Idle) {
    if (--step.count == 0) steps_.pop_front();
    waitOut(timeoutMs);
    return InputStatus::Open;
  }
  append(step, events);
  steps_.pop_front();
  return InputStatus::Open;
}

InputStatus HeadlessBackend::scriptRunOut(int timeoutMs) {
  if (endWhenScriptDone_) return InputStatus::Ended;
  if (timeoutMs != 0 && ++fruitlessWaits_ > kMaxFruitlessWaits) {
    std::fprintf(stderr, "headless: the program waits for input that never comes\n");
    std::abort();
  }
  waitOut(timeoutMs);
  return InputStatus::Open;
}

void HeadlessBackend::waitOut(int timeoutMs) {
  if (timeoutMs > kReadMs) clockMs_ += timeoutMs - kReadMs;
}

// A poll finds the time not yet up; a wait lasts until it is, or for its own time-out.
bool HeadlessBackend::waitIsOver(int timeoutMs) {
  if (stepSinceMs_ < 0) stepSinceMs_ = clockMs_ - kReadMs;
  const int64_t end = stepSinceMs_ + steps_.front().count;
  if (clockMs_ < end && timeoutMs != 0)
    clockMs_ = timeoutMs == kNoTimeout ? end : std::min<int64_t>(end, clockMs_ - kReadMs + timeoutMs);
  return clockMs_ >= end;
}

// Settled: the program waits for input, and nothing it shows can change before it comes
// (no time-out), or nothing changed since its previous wait.
bool HeadlessBackend::settled(int timeoutMs) {
  if (stepSinceMs_ < 0) {
    stepSinceMs_ = clockMs_ - kReadMs;
    presentsAtLastWait_ = -1;
  }
  if (timeoutMs == 0) return clockMs_ - stepSinceMs_ >= kLongestSettleMs;
  const int presents = presents_ + graphicsPresents_;
  const bool unchanged = timeoutMs == kNoTimeout || presents == presentsAtLastWait_;
  presentsAtLastWait_ = presents;
  waitOut(timeoutMs);
  return unchanged || clockMs_ - stepSinceMs_ >= kLongestSettleMs;
}

// A program that only sleeps once its script has run out ends after a while.
InputStatus HeadlessBackend::delay(unsigned ms, std::vector<InputEvent>&) {
  clockMs_ += ms;
  if (!endWhenScriptDone_ || !steps_.empty()) return InputStatus::Open;
  sleptSinceInputMs_ += ms;
  return sleptSinceInputMs_ >= kMaxSleepAfterScriptMs ? InputStatus::Ended : InputStatus::Open;
}

void HeadlessBackend::append(const InputStep& step, std::vector<InputEvent>& events) {
  PointerReport report;
  report.button = static_cast<uint8_t>(step.button);
  switch (step.kind) {
    case InputStep::Key: events.push_back(InputEvent::ofKey(step.key)); return;
    case InputStep::Move:
      report.column = static_cast<int16_t>(step.x);
      report.row = static_cast<int16_t>(step.y);
      report.place = PointerReport::ScreenUnit;
      break;
    case InputStep::Press:
      report.action = PointerReport::Press;
      report.place = PointerReport::Current;
      break;
    case InputStep::Release:
      report.action = PointerReport::Release;
      report.place = PointerReport::Current;
      break;
    case InputStep::Idle:
    case InputStep::Wait:
    case InputStep::Settle: return;
  }
  events.push_back(InputEvent::ofPointer(report));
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
