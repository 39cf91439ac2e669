#include "platform/terminal/terminal_backend.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/terminal/terminal_modes.h"

namespace pc {
namespace {

using namespace terminal_modes;

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

bool insideMultiplexer() {
  for (const char* name : {"TMUX", "STY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// xterm's window operation: the text area resized to rows x columns.
std::string resizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

}  // namespace

TerminalBackend::TerminalBackend(std::unique_ptr<TerminalPort> port, const TerminalCapabilities& caps)
    : port_(std::move(port)),
      caps_(caps),
      encoder_(caps_, port_->size().columns, port_->size().rows),
      input_(*port_, TerminalInput::Pace::Ready, kScreenColumns, kScreenRows, KeyStrings(caps_.keyStrings)),
      multiplexed_(insideMultiplexer()),
      drawsLines_(GlyphSet(caps_).usesLineDrawing()) {
  takeSize();
  if (view_.active()) grownColumns_ = port_->size().columns;
}

void TerminalBackend::start() {
  started_ = true;
  port_->beginSession(sessionBytes(nullptr));
}

SessionBytes TerminalBackend::sessionBytes(const TextScreen* picture) const {
  SessionBytes bytes;
  bytes.enter = caps_.enterAltScreen + caps_.hideCursor + caps_.autoWrapOff + std::string(kEscapeMetaOn);
  if (drawsLines_) bytes.enter += caps_.enableLineDrawing;
  if (mouseReporting_) bytes.enter += kMouseReportingOn;
  bytes.leave = std::string(kMouseReportingOff) + std::string(kEscapeMetaRestore) + caps_.resetAttributes +
                caps_.autoWrapOn + caps_.showCursor + caps_.leaveAltScreen;
  if (drawsLines_) bytes.leave += caps_.leaveLineDrawing;
  if (picture) bytes.picture = encoder_.picture(*picture);
  // A terminal asked to grow that did gets its row back after the last picture; one
  // still of 24 rows (it refused, or the program resumes after a stop) is asked again.
  // Only such a terminal has its size asked for: this runs at every screen shown.
  if (grownColumns_ <= 0) return bytes;
  const TerminalSize size = port_->size();
  if (size.rows == kScreenRows - 1) bytes.enter += resizeRequest(kScreenRows, grownColumns_);
  if (size.rows == kScreenRows && size.columns == grownColumns_)
    bytes.picture += resizeRequest(kScreenRows - 1, grownColumns_);
  return bytes;
}

void TerminalBackend::usePointer() {
  if (mouseReporting_ || finished_) return;
  mouseReporting_ = true;
  port_->write(kMouseReportingOn);
  port_->prepare(sessionBytes(haveScreen_ ? &lastScreen_ : nullptr));
}

// A size of 0 is unknown, taken as the PC screen's.
void TerminalBackend::takeSize() {
  const TerminalSize size = port_->size();
  view_.resize(size.columns, size.rows);
  fits_ = (size.columns == 0 || size.columns >= kScreenColumns) &&
          (size.rows == 0 || size.rows >= kScreenRows || view_.active());
}

bool TerminalBackend::takeResize() {
  if (!port_->takeRedrawRequest()) return false;
  const TerminalSize size = port_->size();
  encoder_.resize(size.columns, size.rows);
  takeSize();
  return true;
}

void TerminalBackend::redrawIfRequested() {
  if (takeResize() && haveScreen_) show(lastScreen_);
}

void TerminalBackend::show(const TextScreen& screen) {
  encoder_.setTop(view_.top());
  encoder_.setHint(hint());
  // Output cut short leaves the terminal in a state we no longer know: draw it all next time.
  if (!port_->write(encoder_.update(screen))) encoder_.invalidate();
  port_->prepare(sessionBytes(&screen));
}

void TerminalBackend::presentText(const TextScreen& screen) {
  if (finished_) return;
  lastScreen_ = screen;
  haveScreen_ = true;
  takeResize();
  view_.follow(screen);
  show(screen);
}

std::string_view TerminalBackend::hint() const {
  if (metaHintShown_) return kMetaHint;
  return hintWanted_ && view_.active() ? kViewHint : "";
}

// Pointer reports count the terminal's rows: through the view they point one row
// lower when it shows the PC screen from row 1. A key or a click ends a hint.
bool TerminalBackend::seeThroughView(std::vector<InputEvent>::iterator first, std::vector<InputEvent>::iterator last) {
  const int topBefore = view_.top();
  const std::string_view hintBefore = hint();
  for (auto event = first; event != last; ++event) {
    if (event->kind == InputEvent::Key || event->pointer.action == PointerReport::Press)
      hintWanted_ = metaHintShown_ = false;
    if (event->kind == InputEvent::Pointer)
      event->pointer.row = static_cast<int16_t>(view_.pointerRow(event->pointer.row));
  }
  if (multiplexed_ && !metaHintGiven_ && input_.eightBitMetaSeen()) metaHintGiven_ = metaHintShown_ = true;
  return view_.top() != topBefore || hint() != hintBefore;
}

// Keys typed while the notice shows would act on a screen the user cannot see: they
// are held, in order, and handed out once the terminal fits again. Pointer reports
// point at what is shown, and pass.
InputStatus TerminalBackend::readInput(int timeoutMs, std::vector<InputEvent>& events) {
  if (finished_) return InputStatus::Open;
  redrawIfRequested();
  const size_t before = held_.size();
  const TerminalInput::Result result = input_.read(timeoutMs, held_);
  if (port_->redrawPending()) takeSize();  // a resize during the read applies to what it read
  const auto fresh = held_.begin() + static_cast<std::ptrdiff_t>(before);
  if (seeThroughView(fresh, held_.end()) && haveScreen_) show(lastScreen_);
  if (fits_) {
    events.insert(events.end(), held_.begin(), held_.end());
    held_.clear();
  } else {
    std::copy_if(fresh, held_.end(), std::back_inserter(events),
                 [](const InputEvent& event) { return event.kind == InputEvent::Pointer; });
    held_.erase(
        std::remove_if(fresh, held_.end(), [](const InputEvent& event) { return event.kind != InputEvent::Key; }),
        held_.end());
    if (held_.size() > kMaxHeldEvents) held_.resize(kMaxHeldEvents);
  }
  return result == TerminalInput::Result::Ended ? InputStatus::HungUp : InputStatus::Open;
}

void TerminalBackend::bell() { port_->write(caps_.ringBell); }

void TerminalBackend::finish(const TextScreen& lastScreen) {
  if (finished_ || !started_) return;
  finished_ = true;
  port_->prepare(sessionBytes(&lastScreen));
  port_->endSession();
}

}  // namespace pc
