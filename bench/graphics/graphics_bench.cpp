// Graphics presentation figures: a changed frame presented, and an exclusive-or
// rectangle redrawn under a moving mouse, on the headless back end and (with
// DISPLAY set, e.g. under Xvfb) in the SDL2 window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"
#include "platform/window/window_backend.h"
#include "toolkit/mouse/mouse.h"

namespace {

bool startGraphics(bool window) {
  if (window) {
    if (!std::getenv("DISPLAY")) return false;
    pc::Machine::install(std::make_unique<pc::WindowBackend>(true), {});
  } else {
    pc::headless::reset();
  }
  int16_t driver = DETECT, mode = 0;
  initgraph(&driver, &mode, PCSUITE_BGI_DIR);
  if (graphresult() != grOk) return false;
  theMouse = Mouse();
  theMouse.init(MOUSE_PIXELS);
  return true;
}

// One changed frame: a bar in a new colour, then the presentation of the change.
void PresentChangedFrame(benchmark::State& state) {
  if (!startGraphics(state.range(0))) {
    state.SkipWithError("no display");
    return;
  }
  int colour = 0;
  for (auto _ : state) {
    setfillstyle(SOLID_FILL, ++colour & 15);
    bar(0, 0, 639, 479);
    pc::Machine::get().presentIfChanged();
  }
  closegraph();
}
BENCHMARK(PresentChangedFrame)->Arg(0)->Arg(1)->ArgNames({"window"});

// The outline drag's inner loop: move the pointer, remove the rectangle, draw it at
// the new place, poll the mouse (which presents).
void XorRectangleUnderMovingMouse(benchmark::State& state) {
  if (!startGraphics(state.range(0))) {
    state.SkipWithError("no display");
    return;
  }
  setwritemode(XOR_PUT);
  setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
  int16_t x = 0, y = 0;
  int step = 0;
  for (auto _ : state) {
    const int16_t left = static_cast<int16_t>(step % 400);
    rectangle(left, 100, left + 200, 300);
    pc::Machine::get().mouse().moveTo(left + 10, 120);
    theMouse.getEvent(x, y);
    theMouse.cursorOff();
    rectangle(left, 100, left + 200, 300);
    theMouse.cursorOn();
    ++step;
  }
  state.counters["redraws/s"] = benchmark::Counter(static_cast<double>(step), benchmark::Counter::kIsRate);
  closegraph();
}
BENCHMARK(XorRectangleUnderMovingMouse)->Arg(0)->Arg(1)->ArgNames({"window"});

}  // namespace

BENCHMARK_MAIN();
