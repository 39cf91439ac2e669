#pragma once
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/screen_encoder.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// The real terminal: raw mode, the alternate screen with the cursor hidden, Alt keys
// sent with an Esc prefix, mouse reporting (any motion, SGR encoding) once the program
// has reset its mouse driver. Shows the PC screen at the top left and sends only what
// changed; a resize or a resume after Ctrl-Z draws everything again. While the terminal
// is smaller than the PC screen, keys wait until it fits again. On every way out the
// terminal gets its modes back and the last picture is printed on the normal screen.
class TerminalBackend : public Backend {
 public:
  TerminalBackend(std::unique_ptr<TerminalPort> port, const TerminalCapabilities& caps);

  bool hasPointingDevice() const override { return true; }
  bool knowsPointerAtStart() const override { return port_->knowsPointerAtStart(); }
  bool echoesConsoleText() const override { return false; }
  bool waitsWithoutTimer() const override { return true; }

  void start() override;
  void usePointer() override;
  int64_t nowMs() const override { return port_->nowMs(); }
  InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) override;
  void presentText(const TextScreen& screen) override;
  void bell() override;
  void finish(const TextScreen& lastScreen) override;

 private:
  // Keys held while the terminal is too small, beyond which they are dropped.
  static constexpr size_t kMaxHeldEvents = 4096;

  SessionBytes sessionBytes(const TextScreen* picture) const;
  // After a resize or a resume: the encoder takes the terminal's size and draws anew.
  bool takeResize();
  void takeSize();
  void redrawIfRequested();
  void show(const TextScreen& screen);

  std::unique_ptr<TerminalPort> port_;
  TerminalCapabilities caps_;
  ScreenEncoder encoder_;
  TerminalInput input_;
  std::vector<InputEvent> held_;  // read, not yet handed out
  bool fits_ = true;              // the terminal shows the whole PC screen
  bool started_ = false;
  bool finished_ = false;
  bool mouseReporting_ = false;
  bool haveScreen_ = false;
  TextScreen lastScreen_;
  bool drawsLines_;  // some glyphs come from the line-drawing set
};

}  // namespace pc
