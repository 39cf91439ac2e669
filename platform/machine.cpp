/*
 * Owns the process's one machine and joins its memory, keyboard buffer and mouse driver to a back
 * end. get() and forGraphics() install a back end on first use, while memoryOnly() stops at the
 * memory; what a program wrote there is still in place when a back end starts later. From then on
 * presentIfChanged() compares the current screen with the one last sent and skips the back end
 * when nothing differs. finish() sends the last screen, ends the back end and writes the dump.
 */
#include "platform/machine.h"

#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc_memory.h"
#include "platform/screen_dump.h"
#include "platform/settings.h"

namespace pc {

namespace {

Machine* theMachine = nullptr;

void finishAtExit() {
  if (theMachine) theMachine->finish();
}

}  // namespace

MachineSettings MachineSettings::fromEnvironment() {
  MachineSettings settings;
  settings.monochrome = settingIs("VPC_VIDEO", "mono");
  settings.mouseAllowed = !settingIs("VPC_MOUSE", "off");
  return settings;
}

Machine& Machine::get() {
  if (!theMachine || !theMachine->backend_) install(makeBackend(), MachineSettings::fromEnvironment());
  return *theMachine;
}

// A back end that is already running is kept; only the PNG writer is replaced then.
Machine& Machine::forGraphics(const GraphicsBackends& graphics) {
  if (!theMachine || !theMachine->backend_) install(makeBackend(&graphics), MachineSettings::fromEnvironment());
  theMachine->writePng_ = graphics.writePng;
  return *theMachine;
}

Machine& Machine::memoryOnly() {
  if (!theMachine) create(MachineSettings::fromEnvironment());
  return *theMachine;
}

Machine& Machine::install(std::unique_ptr<Backend> backend, const MachineSettings& settings) {
  if (!theMachine) {
    create(settings);
  } else if (theMachine->backend_) {
    // The old back end finishes with the old screen, so this must come before reset() blanks it.
    theMachine->backend_->finish(theMachine->textScreen());
    theMachine->reset();
  }
  theMachine->start(std::move(backend), settings);
  return *theMachine;
}

Machine* Machine::running() { return theMachine && theMachine->backend_ ? theMachine : nullptr; }

void Machine::create(const MachineSettings& settings) {
  // Never destroyed: exit paths (atexit, signals) still reach it after static destructors ran.
  theMachine = new Machine();
  theMachine->setVideoAdapter(settings.monochrome);
  // Registered once, because create() runs only while theMachine is null.
  std::atexit(finishAtExit);
}

Machine::Machine() : video_(new uint8_t[kVideoSize]) { clearVideoMemory(); }

// Video memory starts as a text screen left by DOS: blanks in light grey on black.
void Machine::clearVideoMemory() {
  // A cell is two bytes, character then attribute; the size is even, so i + 1 stays inside the
  // block.
  for (uint32_t i = 0; i < kVideoSize; i += 2) {
    video_[i] = 0x20;
    video_[i + 1] = 0x07;
  }
}

void Machine::setVideoAdapter(bool monochrome) {
  monochrome_ = monochrome;
  biosData_[kBiosVideoModeOffset] = monochrome_ ? 7 : 3;
}

void Machine::start(std::unique_ptr<Backend> backend, const MachineSettings& settings) {
  // Needed again after reset(), which zeroed the BIOS data and with it the mode byte.
  setVideoAdapter(settings.monochrome);
  backend_ = std::move(backend);
  input_.start(*backend_);
  backend_->start();
  // Asked after the back end has started, and set before the first screen goes out, since the
  // cursor shows only with a driver installed.
  mouse_.setInstalled(backend_->hasPointingDevice() && settings.mouseAllowed);
  presentIfChanged();
}

void Machine::reset() {
  clearVideoMemory();
  biosData_ = {};
  keyboard_.clear();
  mouse_ = MouseDriverState();
  graphicsMode_ = false;
  graphicsUsed_ = false;
  graphicsPresented_ = false;
  framebuffer_.fill(0);
  finished_ = false;
  // No column or row computed from the clamped pointer is negative, so the next text screen is not
  // taken for the one in presented_, which keeps its old bytes.
  presentedMouseColumn_ = -2;
  presentedMouseRow_ = -2;
}

// Maps a linear address to its backing byte, or nullptr outside the three regions. For example
// 0xB8000 is video_[0x8000], and 0xB8000 + 0xFFFF = 0xC7FFF is the last byte of the block.
uint8_t* Machine::memory(uint32_t linear) {
  if (linear >= 0x400 && linear < 0x500) return &biosData_[linear - 0x400];
  if (linear >= kVideoBase && linear < kVideoBase + kVideoSize) return &video_[linear - kVideoBase];
  if (linear == 0xC8000) return &mouseVectorStub_;
  return nullptr;
}

uint8_t Machine::videoMode() const {
  if (graphicsMode_) return 0x12;
  return monochrome_ ? 7 : 3;
}

void Machine::setGraphicsMode(bool on) {
  graphicsMode_ = on;
  input_.setGraphicsMode(on);
  // Stays set once graphics was on, so a program that ends back in text mode still dumps its
  // graphics screen.
  graphicsUsed_ = graphicsUsed_ || on;
  // A mode change shows the other screen whole, even where it did not change.
  presentedMouseColumn_ = -2;
  graphicsPresented_ = false;
  if (on) {
    mouse_.setRange(639, 479);
  } else {
    // The narrower range also pulls the pointer in: y = 300 becomes 199.
    mouse_.setRange(639, 199);
  }
}

TextScreen Machine::textScreen() {
  TextScreen screen;
  const uint32_t segment = monochrome_ ? kMonoTextSegment : kColorTextSegment;
  screen.cells = memory(static_cast<uint32_t>(segment) << 4);
  screen.monochrome = monochrome_;
  screen.cursorColumn = biosData_[kBiosCursorOffset];
  screen.cursorRow = biosData_[kBiosCursorOffset + 1];
  if (mouse_.cursorShown() && input_.pointerPlaced() && !graphicsMode_) {
    // Driver units are 8 to a cell, so 639 x 199 gives column 79, row 24.
    screen.mouseColumn = mouse_.x() / 8;
    screen.mouseRow = mouse_.y() / 8;
  }
  return screen;
}

GraphicsScreen Machine::graphicsScreen() const {
  GraphicsScreen screen;
  screen.framebuffer = &framebuffer_;
  // Until a first frame has gone out in this mode, the whole screen counts as damaged, whatever
  // was drawn.
  screen.damage = graphicsPresented_ ? framebuffer_.damage() : Framebuffer::bounds();
  GraphicsCursor& cursor = screen.cursor;
  cursor.shown = mouse_.cursorShown() && input_.pointerPlaced();
  if (cursor.shown) {
    cursor.x = mouse_.x();
    cursor.y = mouse_.y();
    cursor.hotX = mouse_.hotX();
    cursor.hotY = mouse_.hotY();
    cursor.screenMask = mouse_.screenMask();
    cursor.cursorMask = mouse_.cursorMask();
  }
  return screen;
}

void Machine::presentIfChanged() {
  if (finished_) return;
  if (graphicsMode_) {
    const GraphicsScreen screen = graphicsScreen();
    if (graphicsPresented_ && screen.damage.empty() && screen.cursor == presentedCursor_) return;
    backend_->presentGraphics(screen);
    // Cleared only after the back end received this damage; cleared earlier, those changes would
    // be lost.
    framebuffer_.clearDamage();
    presentedCursor_ = screen.cursor;
    graphicsPresented_ = true;
    return;
  }
  const TextScreen screen = textScreen();
  if (screen.mouseColumn == presentedMouseColumn_ && screen.mouseRow == presentedMouseRow_ &&
      std::memcmp(presented_.data(), screen.cells, presented_.size()) == 0)
    return;
  std::memcpy(presented_.data(), screen.cells, presented_.size());
  presentedMouseColumn_ = screen.mouseColumn;
  presentedMouseRow_ = screen.mouseRow;
  backend_->presentText(screen);
}

void Machine::noteMouseReset() {
  if (mouse_.installed()) backend_->usePointer();
}

void Machine::finish() {
  // Makes a second call harmless, such as one at exit after a signal already finished the machine.
  if (finished_ || !backend_) return;
  // Must precede setting finished_, which turns presentIfChanged() into a no-op.
  presentIfChanged();
  finished_ = true;
  const TextScreen screen = textScreen();
  backend_->finish(screen);
  const std::string path = dumpPath();
  if (path.empty() || writeDump(path.c_str(), screen)) return;
  // The program is ending already, here at exit: only the status can still say so.
  std::fprintf(stderr, "%s: VPC_DUMP: cannot write %s: %s\n", program_invocation_short_name, path.c_str(),
               std::strerror(errno));
  // _Exit() flushes no streams, so the program's buffered output is written here first; exit() may
  // not be called again from an exit handler.
  std::fflush(nullptr);
  std::_Exit(kDumpFailedStatus);
}

bool Machine::writeDump(const char* path, const TextScreen& screen) const {
  if (!graphicsUsed_) return writeTextDump(path, screen);
  return !writePng_ || writePng_(path, framebuffer_);
}

}  // namespace pc
