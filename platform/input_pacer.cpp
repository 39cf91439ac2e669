#include "platform/input_pacer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pc {
namespace {

constexpr int kDriverUnitsPerCell = 8;

}  // namespace

InputPacer::InputPacer(KeyboardBuffer& keyboard, MouseDriverState& mouse, std::function<void()> present)
    : keyboard_(keyboard), mouse_(mouse), present_(std::move(present)) {}

void InputPacer::start(Backend& backend) {
  backend_ = &backend;
  graphicsMode_ = false;
  emptyQueries_ = 0;
  idle_ = false;
  clockRead_ = false;
  pointerPlaced_ = backend.knowsPointerAtStart();
  replay_.clear();
  keyOnlyPolls_ = 0;
  lastQueriedSerial_ = 0;
}

bool InputPacer::readBackend(int timeoutMs) {
  incoming_.clear();
  const InputStatus status = backend_->readInput(timeoutMs, incoming_);
  const bool came = !incoming_.empty();
  queueIncoming(status, timeoutMs != 0 && !came);
  return came;
}

void InputPacer::queueIncoming(InputStatus status, bool waitedInVain) {
  replay_.queue(incoming_, mouse_.installed());
  if (status == InputStatus::Closed) std::exit(0);
  if (status == InputStatus::HungUp) std::exit(kInputEndedStatus);
  if (status == InputStatus::Ended && waitedInVain && replay_.empty()) std::exit(kInputEndedStatus);
}

bool InputPacer::deliverAtHandsPace() { return deliver(true); }

bool InputPacer::deliverAll() { return deliver(false); }

bool InputPacer::deliver(bool paced) {
  bool delivered = false;
  while (const std::optional<InputEvent> event = replay_.next(paced)) {
    handToDevices(*event);
    delivered = true;
  }
  return delivered;
}

void InputPacer::handToDevices(const InputEvent& event) {
  clockRead_ = false;
  if (event.kind == InputEvent::Key) {
    keyboard_.push(event.key);
    return;
  }
  if (!mouse_.installed()) return;
  const PointerReport& report = event.pointer;
  if (report.place != PointerReport::Current) {
    const bool cells =
        report.place == PointerReport::Cell || (report.place == PointerReport::ScreenUnit && !graphicsMode_);
    const int unit = cells ? kDriverUnitsPerCell : 1;
    mouse_.moveTo(report.column * unit, report.row * unit);
    pointerPlaced_ = true;
  }
  const auto button = static_cast<MouseDriverState::Button>(report.button);
  if (report.action == PointerReport::Press) mouse_.press(button);
  if (report.action == PointerReport::Release) mouse_.release(button);
}

void InputPacer::restartRunOfQueries() {
  emptyQueries_ = 0;
  idle_ = false;
}

// Nothing read behind a held step could go out before it: reading then would only
// pile the input up, where a pile of transitions counts as a flood.
bool InputPacer::readAndDeliver(int timeoutMs) {
  const bool came = !replay_.holdsBack() && readBackend(timeoutMs);
  return deliverAtHandsPace() || came;
}

// Two key polls in a row that find nothing, with no mouse query between: the program
// is not watching the mouse, so what it would have seen counts as seen.
void InputPacer::pollKeys() {
  bool busy = readAndDeliver(0);
  if (keyboard_.empty() && ++keyOnlyPolls_ >= 2) busy = deliverAll() || busy;
  if (busy) restartRunOfQueries();
  present_();
}

void InputPacer::queryMouse(MouseRegisters& regs) {
  keyOnlyPolls_ = 0;
  if (readAndDeliver(0)) restartRunOfQueries();
  // The position query is what polling loops spin on; it counts as an empty
  // query when nothing has moved or clicked since the previous one. Its wait comes
  // before the answer, so that what the wait delivers is in it: a press read there
  // must not reach the counters after the answer gave the pointer's old place.
  if (mouse_.serial() == lastQueriedSerial_) {
    noteEmptyQuery();
  } else {
    restartRunOfQueries();
  }
  present_();
  mouse_.handle(regs);
  lastQueriedSerial_ = mouse_.serial();
}

// Where the program would wait for input, it has taken in the last step of the input
// read: a step held back behind it is its next input.
void InputPacer::noteEmptyQuery() {
  if (++emptyQueries_ < (idle_ ? kQueriesAfterFruitlessWait : kQueriesAfterInput)) return;
  emptyQueries_ = 0;
  replay_.noteIdle();
  if (deliverAtHandsPace()) {
    restartRunOfQueries();
  } else {
    idle_ = !readAndDeliver(clockRead_ ? kTimedIdleWaitMs : Backend::kNoTimeout);
  }
  present_();
}

// A program waiting for a key does not watch the mouse: what comes before the key is
// delivered without waiting to be seen.
void InputPacer::waitForKey() {
  pollKeys();
  while (keyboard_.empty()) {
    if (!deliverAll()) readBackend(Backend::kNoTimeout);
    present_();
  }
  restartRunOfQueries();
}

void InputPacer::delay(unsigned ms) {
  present_();
  for (unsigned left = ms; left > 0;) {
    const unsigned slice = std::min(left, kDelaySliceMs);
    incoming_.clear();
    const InputStatus status = backend_->delay(slice, incoming_);
    // A back end that gives up on a program sleeping past the end of its input says so here.
    queueIncoming(status, status == InputStatus::Ended);
    deliverAtHandsPace();
    present_();
    left -= slice;
  }
  restartRunOfQueries();
  noteClockRead();  // after the input that came meanwhile: the program saw the time pass
}

}  // namespace pc
