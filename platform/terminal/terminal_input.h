#pragma once
#include <string>
#include <vector>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal_port.h"

namespace pc {

class Machine;

// Reads a terminal's bytes through a port and decodes them. A lone Esc is told from
// the start of a sequence by watching the input: it becomes the Esc key only once
// the input has been seen quiet past the decoder's time-out, however late the program
// came back to read.
class TerminalInput {
 public:
  enum class Result { Nothing, Events, Ended };
  // A program whose input has ended while it waits for a key ends with this status,
  // as when the headless back end runs out of script.
  static constexpr int kInputEndedStatus = 3;

  // Pointer reports are clamped to columns x rows (cells, or pixels for pixel reports).
  explicit TerminalInput(TerminalPort& port, int columns = 80, int rows = 25) : port_(&port), decoder_(columns, rows) {}

  // Reads everything that is ready; when that gives nothing, waits up to timeoutMs
  // (negative: without limit), no longer than a pending Esc takes to time out.
  // Appends what was decoded to events. Ended once the input has ended and nothing
  // is left to give.
  Result read(int timeoutMs, std::vector<InputEvent>& events);
  // Bytes read elsewhere (while asking the terminal something), decoded before the port's.
  void unread(std::string bytes) { unread_ = std::move(bytes); }

  // Keys into the keyboard buffer, pointer reports to the mouse driver (8 driver units
  // a cell, unless reports are in other units), in arrival order.
  static void deliver(const std::vector<InputEvent>& events, Machine& machine, int driverUnitsPerReport = 8);

 private:
  static constexpr int kChunkBytes = 4096;
  // Reading stops after this much in one call, so a flood cannot keep a program from its work.
  static constexpr int kMaxBytesPerRead = 64 * 1024;

  TerminalPort* port_;
  InputDecoder decoder_;
  std::string unread_;
  bool ended_ = false;
};

}  // namespace pc
