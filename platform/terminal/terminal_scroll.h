#pragma once
#include <string>

#include "platform/terminal/terminal_capabilities.h"

namespace pc {

// The bytes that make a terminal move a band of whole rows up or down, from the
// capabilities its entry has: a scrolling region with its scroll strings, or rows
// deleted and inserted.
class TerminalScroll {
 public:
  explicit TerminalScroll(const TerminalCapabilities& caps) : caps_(&caps) {}

  // Moves the rows top..bottom (from 0) of a terminal `rows` high by shift rows: up when
  // shift > 0, down when < 0, with |shift| rows left blank in the pen's background (bce)
  // or the default one. Afterwards the whole screen scrolls again and the cursor is
  // anywhere. The shortest way the terminal has, or "" when it has none.
  std::string bytes(int top, int bottom, int shift, int rows) const;

 private:
  std::string inRegion(int top, int bottom, int shift, int rows) const;
  std::string byLineEdits(int top, int bottom, int shift, int rows) const;
  std::string inserted(int n) const;
  std::string deleted(int n) const;

  const TerminalCapabilities* caps_;
};

}  // namespace pc
