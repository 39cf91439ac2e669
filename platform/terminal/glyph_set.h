#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/terminal/terminal_capabilities.h"

namespace pc {

// How each code page 437 glyph reaches a terminal in its character set: as UTF-8; else
// as the byte the set has for it (Latin-1, Latin-9), else as a character of the
// terminal's line-drawing set (lines, corners, tees, shades), else as the nearest ASCII.
// No glyph is ever a byte the character set cannot show, nor a control character.
class GlyphSet {
 public:
  enum class Source : uint8_t { Utf8, Codeset, LineDrawing, Ascii };
  struct Glyph {
    std::array<char, 3> bytes{};
    uint8_t length = 0;
    Source source = Source::Ascii;
    std::string_view text() const { return {bytes.data(), length}; }
  };

  explicit GlyphSet(const TerminalCapabilities& caps);

  const Glyph& operator[](uint8_t code) const { return glyphs_[code]; }
  // True when some glyph is drawn from the line-drawing set, which smacs and rmacs
  // switch in and out (and enacs enables once).
  bool usesLineDrawing() const { return usesLineDrawing_; }

 private:
  std::array<Glyph, 256> glyphs_{};
  bool usesLineDrawing_ = false;
};

}  // namespace pc
