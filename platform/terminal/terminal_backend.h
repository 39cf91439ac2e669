#pragma once
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/screen_encoder.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// The real terminal: raw mode, the alternate screen with the cursor hidden, mouse
// reporting (any motion, SGR encoding) while the mouse driver is installed. Shows
// the PC screen at the top left and sends only what changed; a resize or a resume
// after Ctrl-Z draws everything again. On every way out the terminal gets its modes
// back and the last picture is printed on the normal screen. When the terminal hangs
// up, the program ends at once.
class TerminalBackend : public Backend {
 public:
  TerminalBackend(std::unique_ptr<TerminalPort> port, const TerminalCapabilities& caps);

  bool hasPointingDevice() const override { return true; }
  bool echoesConsoleText() const override { return false; }

  void start(Machine& machine) override;
  bool pumpInput(int timeoutMs) override;
  void presentText(const TextScreen& screen) override;
  void bell() override;
  void delay(unsigned ms) override;
  void finish(const TextScreen& lastScreen) override;

 private:
  static constexpr int kDelaySliceMs = 50;

  SessionBytes sessionBytes(const TextScreen* picture) const;
  void syncMouseReporting();
  // After a resize or a resume: the encoder takes the terminal's size and draws anew.
  bool takeResize();
  void redrawIfRequested();
  void show(const TextScreen& screen);

  std::unique_ptr<TerminalPort> port_;
  TerminalCapabilities caps_;
  ScreenEncoder encoder_;
  TerminalInput input_;
  std::vector<InputEvent> events_;
  Machine* machine_ = nullptr;
  bool finished_ = false;
  bool mouseReporting_ = false;
  bool haveScreen_ = false;
  TextScreen lastScreen_;
  bool drawsLines_;  // some glyphs come from the line-drawing set
};

}  // namespace pc
