#pragma once
#include <string_view>

#include "platform/terminal/terminal_port.h"

namespace pc {

// The terminal emulator of the page, reached through the page's imports (web_page.h).
// A wait yields to the page, so a program blocked on input costs the browser nothing.
// The page's input never ends, and raw mode is the emulator's only mode.
class WebTerminalPort : public TerminalPort {
 public:
  int64_t nowMs() const override;
  TerminalSize size() const override;

  int read(char* buffer, int capacity, int timeoutMs) override;
  bool write(std::string_view bytes) override;

  void beginSession(const SessionBytes& bytes) override;
  void prepare(const SessionBytes& bytes) override { bytes_ = bytes; }
  void endSession() override;
  bool takeRedrawRequest() override;
  bool knowsPointerAtStart() const override { return false; }

 private:
  static constexpr std::string_view kHome = "\x1b[H";
  static constexpr std::string_view kHideCursor = "\x1b[?25l";

  SessionBytes bytes_;
  bool inSession_ = false;
};

}  // namespace pc
