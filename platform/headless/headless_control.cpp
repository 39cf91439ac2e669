/*
 * Lets tests drive one global machine with an in-memory back end: keys and mouse actions go
 * straight to the machine, scripts go to the back end's queue, and results are read back from what
 * was last presented. The machine owns the back end and a plain pointer here reaches it, so both
 * must be replaced together, as reset does.
 */
#include "platform/headless/headless_control.h"

#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/machine.h"

namespace pc::headless {
namespace {

HeadlessBackend* current = nullptr;

HeadlessBackend& backend() {
  if (!current) reset();
  return *current;
}

MouseDriverState& mouse() { return Machine::get().mouse(); }

// The mouse driver counts 8 units to a text cell, so cell (10, 5) becomes (80, 40).
int unit() { return Machine::get().graphicsMode() ? 1 : 8; }

}  // namespace

void reset(const Options& options) {
  auto fresh = std::make_unique<HeadlessBackend>(HeadlessSetup{.pointingDevice = options.mouseInstalled});
  // Taken before the move below, which leaves fresh empty.
  current = fresh.get();
  MachineSettings settings;
  settings.monochrome = options.monochrome;
  settings.mouseAllowed = options.mouseInstalled;
  Machine::install(std::move(fresh), settings);
}

void pushKey(uint16_t code) {
  // Called for its effect: the first use installs a machine with default options.
  backend();
  Machine::get().keyboard().push(code);
}

void mouseMove(int x, int y) {
  backend();
  mouse().moveTo(x * unit(), y * unit());
}

void mousePress(int button) {
  backend();
  mouse().press(static_cast<MouseDriverState::Button>(button));
}

void mouseRelease(int button) {
  backend();
  mouse().release(static_cast<MouseDriverState::Button>(button));
}

bool queueScript(std::string_view script, std::string* error) { return backend().queueScript(script, error); }

// An empty script queue is not enough: the machine must have no input pending either.
bool scriptDone() { return backend().scriptDone() && !Machine::get().inputPending(); }

int bellCount() { return backend().bells(); }

int presentCount() { return backend().presents(); }

int graphicsPresentCount() { return backend().graphicsPresents(); }

int presentedPixel(int x, int y) {
  Machine::get().presentIfChanged();
  const std::vector<uint8_t>& picture = backend().lastPicture();
  if (picture.empty() || !Framebuffer::bounds().contains(x, y)) return -1;
  return picture[y * Framebuffer::kWidth + x];
}

std::string presentedDump() {
  Machine::get().presentIfChanged();
  return backend().lastDump();
}

}  // namespace pc::headless
