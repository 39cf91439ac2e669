#pragma once
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// Standard input or output is not a terminal (a pipe, a file, a script): no screen
// and no pointing device; console text goes to standard output as plain text (the
// console does that), keys come from the input's bytes through the terminal's
// decoder. When the input has ended and the program waits for a key, it ends.
class PlainBackend : public Backend {
 public:
  explicit PlainBackend(std::unique_ptr<TerminalPort> input);

  bool hasPointingDevice() const override { return false; }
  bool echoesConsoleText() const override { return true; }

  void start(Machine& machine) override { machine_ = &machine; }
  bool pumpInput(int timeoutMs) override;
  void presentText(const TextScreen&) override {}
  void bell() override {}
  void delay(unsigned ms) override;
  void finish(const TextScreen&) override {}

 private:
  std::unique_ptr<TerminalPort> port_;
  TerminalInput input_;
  std::vector<InputEvent> events_;
  Machine* machine_ = nullptr;
};

}  // namespace pc
