#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/screen_encoder.h"
#include "platform/terminal/screen_view.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// The real terminal: raw mode, the alternate screen with the cursor hidden, Alt keys
// sent with an Esc prefix, mouse reporting (any motion, SGR encoding) once the program
// has reset its mouse driver. Shows the PC screen at the top left and sends only what
// changed; a resize or a resume after Ctrl-Z draws everything again. A terminal of 24
// rows is asked to grow by one (and to shrink back at the end); while it has not, it
// shows the screen through a view of 24 rows (ScreenView), with a hint until the first
// key or click, and pointer reports map through the view. While the terminal is smaller
// still, keys wait until it fits again. Under tmux or screen, the first Alt key that
// comes as an 8-bit character brings a hint on what to set, until the next key. On every
// way out the terminal gets its modes back and the last picture is printed on the
// normal screen.
class TerminalBackend : public Backend {
 public:
  TerminalBackend(std::unique_ptr<TerminalPort> port, const TerminalCapabilities& caps);

  bool hasPointingDevice() const override { return true; }
  bool knowsPointerAtStart() const override { return port_->knowsPointerAtStart(); }
  bool echoesConsoleText() const override { return false; }

  void start() override;
  void usePointer() override;
  int64_t nowMs() const override { return port_->nowMs(); }
  InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) override;
  void presentText(const TextScreen& screen) override;
  void bell() override;
  void finish(const TextScreen& lastScreen) override;

 public:
  static constexpr std::string_view kViewHint = "24 of 25 rows shown: make the terminal one row taller to see all";
  static constexpr std::string_view kMetaHint =
      "Alt came as an 8-bit character: set metaSendsEscape in the outer xterm";

 private:
  // Keys held while the terminal is too small, beyond which they are dropped.
  static constexpr size_t kMaxHeldEvents = 4096;

  SessionBytes sessionBytes(const TextScreen* picture) const;
  // After a resize or a resume: the encoder takes the terminal's size and draws anew.
  bool takeResize();
  void takeSize();
  void redrawIfRequested();
  void show(const TextScreen& screen);
  // Fresh input as the view shows the screen; true when what the terminal shows must change.
  bool seeThroughView(std::vector<InputEvent>::iterator first, std::vector<InputEvent>::iterator last);
  std::string_view hint() const;

  std::unique_ptr<TerminalPort> port_;
  TerminalCapabilities caps_;
  ScreenEncoder encoder_;
  TerminalInput input_;
  std::vector<InputEvent> held_;  // read, not yet handed out
  bool fits_ = true;              // the terminal shows the PC screen, whole or through the view
  ScreenView view_;
  bool hintWanted_ = true;  // no key or click yet: the view shows its hint
  bool multiplexed_;        // inside tmux or screen, which keep Alt from the outer terminal
  bool metaHintShown_ = false;
  bool metaHintGiven_ = false;
  int grownColumns_ = 0;  // asked to grow to 25 rows of this width (0: never asked)
  bool started_ = false;
  bool finished_ = false;
  bool mouseReporting_ = false;
  bool haveScreen_ = false;
  TextScreen lastScreen_;
  bool drawsLines_;  // some glyphs come from the line-drawing set
};

}  // namespace pc
