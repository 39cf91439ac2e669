/*
 * Shows the graphics screen as pictures in a terminal and turns the terminal's input into events.
 * detect() first asks the terminal what it can do; the terminal is then held in a session only
 * while graphics frames are presented. Each presented screen is merged into pending_, and flush()
 * passes that through the tracker, which picks the regions to send, and the encoder, which turns
 * them into bytes for the port. Reads drive the timing: a wait flushes at once, a poll only when a
 * frame is due.
 */
#include "platform/picture/graphics_terminal_backend.h"

#include <errno.h>  // program_invocation_short_name
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/picture/kitty_encoder.h"
#include "platform/picture/sixel_encoder.h"
#include "platform/settings.h"
#include "platform/terminal/posix_terminal_port.h"
#include "platform/terminal/terminal_modes.h"

namespace pc {
namespace {

using namespace terminal_modes;

// Pixel reports are clamped by the driver, not the decoder.
constexpr int kLargestReport = 9999;
// Where the terminal says nothing of its cells: a common size, for cell reports only.
constexpr int kGuessedCellWidth = 8;
constexpr int kGuessedCellHeight = 16;

std::unique_ptr<PictureEncoder> encoderFor(PictureProtocol protocol) {
  if (protocol == PictureProtocol::Kitty) return std::make_unique<KittyEncoder>();
  return std::make_unique<SixelEncoder>();
}

PictureProtocol forcedProtocol() {
  const std::string_view setting = graphicsSetting();
  if (setting == "sixel") return PictureProtocol::Sixel;
  if (setting == "kitty") return PictureProtocol::Kitty;
  return PictureProtocol::None;
}

}  // namespace

std::unique_ptr<Backend> makeGraphicsTerminalBackend() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  std::unique_ptr<PosixTerminalPort> port = PosixTerminalPort::forStandardStreams();
  // Runs even when the setting forces a protocol, because the result also carries the pixel size,
  // the pointer's abilities and keys typed meanwhile.
  PictureSupport support = GraphicsTerminalBackend::detect(*port);
  if (const PictureProtocol forced = forcedProtocol(); forced != PictureProtocol::None) support.protocol = forced;
  if (support.protocol == PictureProtocol::None) return nullptr;
  // Terminals that show pictures are ECMA-48 terminals: no terminal description needed.
  return std::make_unique<GraphicsTerminalBackend>(std::move(port), TerminalCapabilities::ansi(), support);
}

PictureSupport GraphicsTerminalBackend::detect(TerminalPort& port) {
  // Collects replies until the detector is done. Each read waits only for the time left to the
  // deadline, or 0 once it has passed, and a read that returns nothing is still fed in with the
  // current time. A failed read ends the loop, but the session is closed and what was learned is
  // returned.
  port.beginSession({});
  PictureProtocolDetector detector(port.nowMs());
  port.write(PictureProtocolDetector::queries());
  char buffer[512];
  while (!detector.done()) {
    const int wait = static_cast<int>(std::max<int64_t>(detector.deadline() - port.nowMs(), 0));
    const int n = port.read(buffer, sizeof buffer, wait);
    if (n < 0) break;
    detector.feed({buffer, static_cast<size_t>(n)}, port.nowMs());
  }
  port.endSession();
  return detector.result();
}

GraphicsTerminalBackend::GraphicsTerminalBackend(std::unique_ptr<TerminalPort> port, const TerminalCapabilities& caps,
                                                 const PictureSupport& support, std::unique_ptr<PictureEncoder> encoder)
    : port_(std::move(port)),
      caps_(caps),
      support_(support),
      encoder_(encoder ? std::move(encoder) : encoderFor(support.protocol)),
      input_(*port_, TerminalInput::Pace::Ready, kLargestReport, kLargestReport, KeyStrings(caps.keyStrings)) {
  // Keys typed while the terminal was being asked go back in front of later input.
  input_.unread(support.typed);
  const TerminalSize size = port_->size();
  // A size of zero would divide by zero, so the cell size then stays 0. Otherwise 800 pixels over
  // 100 columns make cells 8 wide.
  if (size.columns > 0 && size.rows > 0) {
    startCellWidth_ = support.pixelWidth / size.columns;
    startCellHeight_ = support.pixelHeight / size.rows;
  }
}

SessionBytes GraphicsTerminalBackend::sessionBytes() const {
  SessionBytes bytes;
  bytes.enter = caps_.enterAltScreen + caps_.hideCursor + caps_.autoWrapOff + std::string(kEscapeMetaOn);
  if (pointerWanted_) {
    bytes.enter += kMouseReportingOn;
    if (support_.pixelPointer) bytes.enter += kPixelReportsOn;
  }
  // The picture is cleared first, while the alternate screen is still up. Mouse reporting is
  // switched off whether or not it was on.
  bytes.leave = encoder_->clear() + std::string(kMouseReportingOff) + std::string(kEscapeMetaRestore) +
                caps_.resetAttributes + caps_.autoWrapOn + caps_.showCursor + caps_.leaveAltScreen;
  return bytes;
}

void GraphicsTerminalBackend::enterSession() {
  port_->beginSession(sessionBytes());
  // Discards a redraw request already waiting, since relayout() below redraws everything anyway.
  port_->takeRedrawRequest();
  inSession_ = true;
  relayout();
}

void GraphicsTerminalBackend::leaveSession() {
  if (!inSession_) return;
  inSession_ = false;
  port_->endSession();
}

// Clearing the terminal also removes the picture, so all of the framebuffer is marked damaged. On
// the first session no framebuffer has been presented yet, and no frame is pending until
// presentGraphics() sets one.
void GraphicsTerminalBackend::relayout() {
  const TerminalSize size = port_->size();
  const PictureLayout layout = PictureLayout::fit(size, startCellWidth_, startCellHeight_);
  tracker_.setLayout(layout, encoder_->gridWidth(layout), encoder_->gridHeight(layout));
  std::string bytes = encoder_->clear() + caps_.clearAll;
  // With no rows the line to write on would be -1, so the notice is left out.
  if (layout.shrunk() && layout.rows > 0)
    bytes += caps_.moveTo(layout.rows - 1, 0) + "Picture shrunk to " + std::to_string(layout.width) + " x " +
             std::to_string(layout.height) + ": enlarge the terminal to see every pixel";
  port_->write(bytes);
  pending_.damage = Framebuffer::bounds();
  framePending_ = pending_.framebuffer != nullptr;
}

// Ends the session so that console text shows on the normal screen; the cells themselves are not
// drawn. The last frame must be flushed before, since flush() does nothing outside a session.
void GraphicsTerminalBackend::presentText(const TextScreen&) {
  flush();
  leaveSession();
}

void GraphicsTerminalBackend::presentGraphics(const GraphicsScreen& screen) {
  if (finished_) return;
  if (!inSession_) enterSession();
  pending_.framebuffer = screen.framebuffer;
  // Added to earlier damage, as several screens may be presented before one frame goes out.
  pending_.damage = pending_.damage.unite(screen.damage);
  pending_.cursor = screen.cursor;
  // Set only for the first change of a frame; restarting it at each change would let steady
  // drawing put the frame off forever.
  if (!framePending_) pendingSinceMs_ = port_->nowMs();
  framePending_ = true;
  flushIfDue();
}

// At a poll the program may be halfway through drawing: a frame goes out once changes
// have gathered for an interval (a busy program still shows 60 frames a second).
void GraphicsTerminalBackend::flushIfDue() {
  const int64_t now = port_->nowMs();
  // Both intervals count. With changes since 100 a frame goes out at 116; if that write fails, the
  // start is still 100, but the last frame is 116, so the retry waits until 132.
  if (now - pendingSinceMs_ >= kFrameIntervalMs && now - lastFrameMs_ >= kFrameIntervalMs) flush();
}

void GraphicsTerminalBackend::flush() {
  if (!framePending_ || !inSession_) return;
  framePending_ = false;
  lastFrameMs_ = port_->nowMs();
  const std::vector<PixelRect> regions = tracker_.update(pending_);
  // The tracker has taken the damage in by now, so gathering starts afresh, even if no region
  // needs sending.
  pending_.damage = {};
  if (regions.empty()) return;
  std::string bytes;
  if (!encoder_->encode(tracker_, regions, bytes)) return giveUp();
  // Output cut short leaves the terminal showing we know not what: all of it next time.
  if (!port_->write(bytes)) {
    tracker_.invalidate();
    framePending_ = true;
  }
}

// Without a way to make pictures the terminal shows none: the program cannot go on.
void GraphicsTerminalBackend::giveUp() {
  // Set before exit(), whose handlers call finish() on the machine and so on this back end, which
  // then returns at once. The session is left first so that the message lands on the normal
  // screen.
  finished_ = true;
  leaveSession();
  std::fprintf(stderr, "%s: the pictures for the terminal could not be made (out of memory): it shows none\n",
               program_invocation_short_name);
  std::exit(1);
}

// Outside a session only the wish is kept, and the next enterSession() sends it. Inside one,
// reporting is switched on now and the port gets the updated session bytes.
void GraphicsTerminalBackend::usePointer() {
  if (pointerWanted_) return;
  pointerWanted_ = true;
  if (!inSession_) return;
  port_->write(std::string(kMouseReportingOn) + std::string(support_.pixelPointer ? kPixelReportsOn : ""));
  port_->prepare(sessionBytes());
}

InputStatus GraphicsTerminalBackend::readInput(int timeoutMs, std::vector<InputEvent>& events) {
  if (finished_) return InputStatus::Open;
  // Done before any flush, so that the frame is made for the new size.
  if (inSession_ && port_->takeRedrawRequest()) relayout();
  // A wait means the drawing is done: the frame goes out at once, as in a window.
  if (timeoutMs != 0) {
    flush();
  } else if (framePending_) {
    flushIfDue();
  }
  // Only events added by this read are mapped; those before it may already hold screen pixels and
  // would be converted twice.
  const size_t before = events.size();
  const TerminalInput::Result result = input_.read(timeoutMs, events);
  mapPointerReports(events, before);
  return result == TerminalInput::Result::Ended ? InputStatus::HungUp : InputStatus::Open;
}

void GraphicsTerminalBackend::mapPointerReports(std::vector<InputEvent>& events, size_t from) const {
  const PictureLayout& layout = tracker_.layout();
  const int cellWidth = layout.cellsKnown() ? layout.cellWidth : kGuessedCellWidth;
  const int cellHeight = layout.cellsKnown() ? layout.cellHeight : kGuessedCellHeight;
  for (size_t i = from; i < events.size(); ++i) {
    if (events[i].kind != InputEvent::Pointer) continue;
    PointerReport& report = events[i].pointer;
    int x = report.column, y = report.row;
    if (!support_.pixelPointer) {
      // A cell report stands for the middle of its cell: column 10 with cells 8 wide is 10 * 8 + 4
      // = 84.
      x = x * cellWidth + cellWidth / 2;
      y = y * cellHeight + cellHeight / 2;
    }
    // A report beyond the picture's right edge lands on the last screen column.
    report.column = static_cast<int16_t>(std::min(layout.sourceX(x), Framebuffer::kWidth - 1));
    report.row = static_cast<int16_t>(std::min(layout.sourceY(y), Framebuffer::kHeight - 1));
    report.place = PointerReport::Pixel;
  }
}

void GraphicsTerminalBackend::bell() {
  if (inSession_) port_->write(caps_.ringBell);
}

void GraphicsTerminalBackend::finish(const TextScreen&) {
  if (finished_) return;
  // Must come before leaveSession(), after which the last frame could no longer be sent.
  flush();
  finished_ = true;
  leaveSession();
}

}  // namespace pc
