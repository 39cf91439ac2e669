#include "platform/terminal/plain_backend.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/machine.h"

namespace pc {

PlainBackend::PlainBackend(std::unique_ptr<TerminalPort> input) : port_(std::move(input)), input_(*port_) {}

bool PlainBackend::pumpInput(int timeoutMs) {
  events_.clear();
  const TerminalInput::Result result = input_.read(std::max(timeoutMs, 0), events_);
  if (result == TerminalInput::Result::Ended && timeoutMs > 0) std::exit(TerminalInput::kInputEndedStatus);
  TerminalInput::deliver(events_, *machine_);
  return result == TerminalInput::Result::Events;
}

void PlainBackend::delay(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace pc
