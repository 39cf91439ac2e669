#include "platform/terminal/terminal_backend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/machine.h"

namespace pc {
namespace {

// Any-motion tracking with SGR reports, whose coordinates have no upper limit.
constexpr std::string_view kMouseReportingOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseReportingOff = "\x1b[?1006l\x1b[?1003l";

}  // namespace

TerminalBackend::TerminalBackend(std::unique_ptr<TerminalPort> port, const TerminalCapabilities& caps)
    : port_(std::move(port)),
      caps_(caps),
      encoder_(caps_, port_->size().columns, port_->size().rows),
      input_(*port_),
      drawsLines_(GlyphSet(caps_).usesLineDrawing()) {}

void TerminalBackend::start(Machine& machine) {
  machine_ = &machine;
  port_->beginSession(sessionBytes(nullptr));
}

SessionBytes TerminalBackend::sessionBytes(const TextScreen* picture) const {
  SessionBytes bytes;
  bytes.enter = caps_.enterAltScreen + caps_.hideCursor + caps_.autoWrapOff;
  if (drawsLines_) bytes.enter += caps_.enableLineDrawing;
  if (mouseReporting_) bytes.enter += kMouseReportingOn;
  bytes.leave = std::string(kMouseReportingOff) + caps_.resetAttributes + caps_.autoWrapOn + caps_.showCursor +
                caps_.leaveAltScreen;
  if (drawsLines_) bytes.leave += caps_.leaveLineDrawing;
  if (picture) bytes.picture = encoder_.picture(*picture);
  return bytes;
}

void TerminalBackend::syncMouseReporting() {
  const bool wanted = machine_->mouse().installed();
  if (wanted == mouseReporting_) return;
  mouseReporting_ = wanted;
  port_->write(wanted ? kMouseReportingOn : kMouseReportingOff);
}

bool TerminalBackend::takeResize() {
  if (!port_->takeRedrawRequest()) return false;
  const TerminalSize size = port_->size();
  encoder_.resize(size.columns, size.rows);
  return true;
}

void TerminalBackend::redrawIfRequested() {
  if (takeResize() && haveScreen_) show(lastScreen_);
}

void TerminalBackend::show(const TextScreen& screen) {
  // Output cut short leaves the terminal in a state we no longer know: draw it all next time.
  if (!port_->write(encoder_.update(screen))) encoder_.invalidate();
  port_->prepare(sessionBytes(&screen));
}

void TerminalBackend::presentText(const TextScreen& screen) {
  if (finished_) return;
  lastScreen_ = screen;
  haveScreen_ = true;
  syncMouseReporting();
  takeResize();
  show(screen);
}

bool TerminalBackend::pumpInput(int timeoutMs) {
  if (finished_) return false;
  redrawIfRequested();
  events_.clear();
  const TerminalInput::Result result = input_.read(std::max(timeoutMs, 0), events_);
  if (result == TerminalInput::Result::Ended) std::exit(TerminalInput::kInputEndedStatus);
  TerminalInput::deliver(events_, *machine_);
  return result == TerminalInput::Result::Events;
}

void TerminalBackend::bell() { port_->write(caps_.ringBell); }

void TerminalBackend::delay(unsigned ms) {
  const int64_t end = port_->nowMs() + ms;
  for (int64_t now = port_->nowMs(); now < end; now = port_->nowMs()) {
    pumpInput(static_cast<int>(std::min<int64_t>(end - now, kDelaySliceMs)));
    machine_->presentIfChanged();
  }
}

void TerminalBackend::finish(const TextScreen& lastScreen) {
  if (finished_ || !machine_) return;
  finished_ = true;
  port_->prepare(sessionBytes(&lastScreen));
  port_->endSession();
}

}  // namespace pc
