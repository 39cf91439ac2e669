#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/cell_look.h"
#include "platform/terminal/glyph_set.h"
#include "platform/terminal/terminal_capabilities.h"

namespace pc {

// The control strings pen changes are made of, the colours expanded once, and the
// glyphs with the strings that switch the line-drawing set.
struct PenStrings {
  explicit PenStrings(const TerminalCapabilities& caps);

  GlyphSet glyphs;
  std::string enterLineDrawing;
  std::string leaveLineDrawing;
  bool resetLeavesLineDrawing;  // sgr0 includes rmacs
  std::string reset;
  std::string bold;
  std::string underline;
  std::string reverse;
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
};

// The terminal's pen and character set as the bytes sent so far leave them, and the
// bytes that change them.
class PenWriter {
 public:
  explicit PenWriter(const PenStrings& strings) : strings_(&strings) {}

  // Appends what makes the pen draw like look (nothing when it already does).
  void change(const CellLook& look, std::string& out);
  // Appends the glyph of a code page 437 code, switching the line-drawing set in or out.
  void glyph(uint8_t code, std::string& out);
  // Appends what leaves the line-drawing set, if it may be in.
  void leaveLineDrawing(std::string& out);
  // The pen is no longer known (the terminal was reset or cleared behind our back).
  void forget() {
    known_ = false;
    charset_ = Charset::Unknown;
  }

 private:
  enum class Charset : uint8_t { Unknown, Normal, LineDrawing };
  void switchCharset(Charset wanted, std::string& out);

  const PenStrings* strings_;
  bool known_ = false;
  CellLook pen_;
  Charset charset_ = Charset::Unknown;
};

}  // namespace pc
