#pragma once
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/picture/picture_encoder.h"
#include "platform/picture/picture_protocol_detector.h"
#include "platform/picture/picture_tracker.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// The graphics screen on a terminal that shows pictures (sixel or kitty graphics). While
// in graphics mode it holds the terminal in raw mode on the alternate screen, with the
// picture at the top left and pointer reports on (in pixels where the terminal has them);
// frames go out at waits, and at polls once changes have gathered for kFrameIntervalMs
// (a program busy drawing shows at most one frame an interval), only what changed. Out
// of graphics mode the terminal is left as it was, so console text shows as in a window
// session. The same keys, resize and Ctrl-Z handling as the text terminal. Where no
// picture can be made (zlib without memory) the program ends with status 1, the terminal
// given back, saying so.
class GraphicsTerminalBackend : public Backend {
 public:
  static constexpr int kFrameIntervalMs = 16;

  // Asks the terminal what it shows (in raw mode for the moment); gives up after the
  // detector's time-out. Replies never reach the keyboard.
  static PictureSupport detect(TerminalPort& port);

  // support.protocol is Sixel or Kitty; the encoder is that protocol's unless given.
  GraphicsTerminalBackend(std::unique_ptr<TerminalPort> port, const TerminalCapabilities& caps,
                          const PictureSupport& support, std::unique_ptr<PictureEncoder> encoder = nullptr);

  void start() override {}
  void usePointer() override;
  bool hasPointingDevice() const override { return true; }
  bool echoesConsoleText() const override { return true; }
  bool showsGraphics() const override { return true; }

  int64_t nowMs() const override { return port_->nowMs(); }
  InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) override;
  void presentText(const TextScreen& screen) override;
  void presentGraphics(const GraphicsScreen& screen) override;
  void bell() override;
  void finish(const TextScreen& lastScreen) override;

 private:
  SessionBytes sessionBytes() const;
  void enterSession();
  void leaveSession();
  // Fits the picture to the terminal's size anew and sends all of it next.
  void relayout();
  void flush();
  void flushIfDue();
  [[noreturn]] void giveUp();
  // Pointer reports from terminal pixels (or cells) to screen pixels.
  void mapPointerReports(std::vector<InputEvent>& events, size_t from) const;

  std::unique_ptr<TerminalPort> port_;
  TerminalCapabilities caps_;
  PictureSupport support_;
  std::unique_ptr<PictureEncoder> encoder_;
  PictureTracker tracker_;
  TerminalInput input_;
  bool pointerWanted_ = false;  // the program reset its mouse driver
  int startCellWidth_ = 0;      // from the pixel size the terminal answered at start
  int startCellHeight_ = 0;
  bool inSession_ = false;
  bool finished_ = false;
  // The frame to send: the framebuffer, damage gathered since the last frame, the cursor.
  GraphicsScreen pending_;
  bool framePending_ = false;
  int64_t pendingSinceMs_ = 0;
  int64_t lastFrameMs_ = -kFrameIntervalMs;
};

// The back end on the terminal of the standard streams when they are one and it shows
// pictures (VPC_GRAPHICS=sixel or kitty: that protocol whatever it answers); else nullptr.
std::unique_ptr<Backend> makeGraphicsTerminalBackend();

}  // namespace pc
