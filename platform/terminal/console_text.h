#pragma once
#include <string>
#include <string_view>

#include "platform/terminal/pen_writer.h"
#include "platform/terminal/terminal_capabilities.h"

namespace pc {

// Console text as a PC's console shows it on a terminal: every byte its code page 437
// glyph in the terminal's character set, only CR, LF, BS, TAB and BEL acting, so that
// no escape sequence in the text (a typed name) ever reaches the terminal as one.
class ConsoleText {
 public:
  explicit ConsoleText(const TerminalCapabilities& caps);
  ConsoleText(const ConsoleText&) = delete;
  ConsoleText& operator=(const ConsoleText&) = delete;

  // The bytes that show text; the line-drawing set, if used, is left at the end.
  std::string render(std::string_view text);

 private:
  std::string enableLineDrawing_;
  PenStrings strings_;
  bool lineDrawingEnabled_ = false;
};

}  // namespace pc
