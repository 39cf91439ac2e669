#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pc {

// A stroked font: each glyph a set of polylines in font units, x from the glyph's
// left edge, y from the baseline (negative upwards). The font file is
//   "PCSF", version 1, cap height, descent, first code, glyph count (a byte each),
//   then per glyph: advance, stroke count, and per stroke: point count, then x, y
//   pairs as signed bytes.
class StrokeFont {
 public:
  struct Point {
    int8_t x;
    int8_t y;
  };
  struct Glyph {
    uint8_t advance = 0;
    std::vector<std::vector<Point>> strokes;
  };

  StrokeFont(uint8_t capHeight, uint8_t descent, uint8_t firstCode, std::vector<Glyph> glyphs);

  // The font in a file's bytes, or nothing when they are not a well-formed font file.
  static std::optional<StrokeFont> parse(std::span<const uint8_t> bytes);

  int capHeight() const { return capHeight_; }
  int descent() const { return descent_; }
  // The glyph for a character code, or nullptr when the font has none.
  const Glyph* glyph(uint8_t code) const;
  std::vector<uint8_t> serialize() const;

 private:
  uint8_t capHeight_;
  uint8_t descent_;
  uint8_t firstCode_;
  std::vector<Glyph> glyphs_;
};

}  // namespace pc
