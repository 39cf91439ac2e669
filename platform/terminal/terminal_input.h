#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

// Reads a terminal's bytes through a port and decodes them. A lone Esc is told from
// the start of a sequence by watching the input: it becomes the Esc key only once
// the input has been seen quiet past the decoder's time-out, however late the program
// came back to read.
class TerminalInput {
 public:
  enum class Result { Nothing, Events, Ended };

  // Ready: everything that is ready, in chunks. OneKey: a byte at a time, up to the
  // first event, so that nothing after it is taken from whoever reads the input next.
  enum class Pace { Ready, OneKey };

  // Pointer reports are clamped to columns x rows (cells, or pixels for pixel reports);
  // keys decode by the decoder's rules and the terminal's own key strings.
  explicit TerminalInput(TerminalPort& port, Pace pace = Pace::Ready, int columns = 80, int rows = 25,
                         KeyStrings keyStrings = {})
      : port_(&port), pace_(pace), decoder_(columns, rows, std::move(keyStrings)) {}

  // Reads everything that is ready; when that gives nothing, waits up to timeoutMs
  // (negative: without limit), no longer than a pending Esc takes to time out.
  // Appends what was decoded to events. Ended once the input has ended and nothing
  // is left to give.
  Result read(int timeoutMs, std::vector<InputEvent>& events);
  bool eightBitMetaSeen() const { return decoder_.eightBitMetaSeen(); }
  // Bytes read elsewhere (while asking the terminal something), decoded before the port's.
  void unread(std::string bytes) { unread_ = std::move(bytes); }

 private:
  static constexpr int kChunkBytes = 4096;
  // Reading stops after this much in one call, so a flood cannot keep a program from its work.
  static constexpr int kMaxBytesPerRead = 64 * 1024;

  TerminalPort* port_;
  Pace pace_;
  InputDecoder decoder_;
  std::string unread_;
  bool ended_ = false;
};

}  // namespace pc
