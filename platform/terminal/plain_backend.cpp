/*
 * Reads events through a terminal decoder over the given port, and makes delays plain sleeps that
 * leave input for the next read.
 */
#include "platform/terminal/plain_backend.h"

#include <chrono>
#include <thread>

namespace pc {

// port_ is declared before input_, so it is already set when input_ is built on it.
PlainBackend::PlainBackend(std::unique_ptr<TerminalPort> input) : port_(std::move(input)), input_(*port_) {}

InputStatus PlainBackend::readInput(int timeoutMs, std::vector<InputEvent>& events) {
  const TerminalInput::Result result = input_.read(timeoutMs, events);
  return result == TerminalInput::Result::Ended ? InputStatus::Ended : InputStatus::Open;
}

InputStatus PlainBackend::delay(unsigned ms, std::vector<InputEvent>&) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return InputStatus::Open;
}

}  // namespace pc
