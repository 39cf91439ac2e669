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
// decoder. Its delays read no input.
class PlainBackend : public Backend {
 public:
  explicit PlainBackend(std::unique_ptr<TerminalPort> input);

  bool hasPointingDevice() const override { return false; }
  bool echoesConsoleText() const override { return true; }

  void start() override {}
  int64_t nowMs() const override { return port_->nowMs(); }
  InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) override;
  InputStatus delay(unsigned ms, std::vector<InputEvent>& events) override;
  void presentText(const TextScreen&) override {}
  void bell() override {}
  void finish(const TextScreen&) override {}

 private:
  std::unique_ptr<TerminalPort> port_;
  TerminalInput input_;
};

}  // namespace pc
