/*
 * Turns the bytes of a stroked font file into glyphs, finds a glyph by character code and writes a
 * font back as bytes. Parsing goes through a reader that yields zeros and remembers the failure
 * once the data runs out, so the parser checks at a few points instead of after each byte. Parsing
 * and serializing spell out the same field order separately, so a format change must touch both.
 */
#include "platform/graphics/stroke_font.h"

#include <cstring>
#include <iterator>

namespace pc {
namespace {

constexpr char kMagic[4] = {'P', 'C', 'S', 'F'};
constexpr uint8_t kVersion = 1;

// Reads bytes in order; any read past the end marks the whole read as failed.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint8_t next() {
    if (at_ >= bytes_.size()) {
      failed_ = true;
      return 0;
    }
    return bytes_[at_++];
  }
  bool failed() const { return failed_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

StrokeFont::StrokeFont(uint8_t capHeight, uint8_t descent, uint8_t firstCode, std::vector<Glyph> glyphs)
    : capHeight_(capHeight), descent_(descent), firstCode_(firstCode), glyphs_(std::move(glyphs)) {}

std::optional<StrokeFont> StrokeFont::parse(std::span<const uint8_t> bytes) {
  // Nine bytes are the magic and five header fields, so none of the header reads can fail.
  if (bytes.size() < 9 || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  ByteReader in(bytes.subspan(4));
  if (in.next() != kVersion) return std::nullopt;
  const uint8_t capHeight = in.next();
  const uint8_t descent = in.next();
  const uint8_t firstCode = in.next();
  const int count = in.next();
  // Codes end at 255: first code 200 with 56 glyphs passes, with 57 it does not.
  if (capHeight == 0 || count == 0 || firstCode + count > 256) return std::nullopt;
  std::vector<Glyph> glyphs(count);
  for (Glyph& glyph : glyphs) {
    glyph.advance = in.next();
    glyph.strokes.resize(in.next());
    for (auto& stroke : glyph.strokes) {
      stroke.resize(in.next());
      for (Point& p : stroke) {
        p.x = static_cast<int8_t>(in.next());
        p.y = static_cast<int8_t>(in.next());
      }
      if (in.failed()) return std::nullopt;
    }
  }
  // A glyph without strokes never reaches the check in the loop, so data cut off there shows only
  // here; leftover bytes are refused too.
  if (in.failed() || !in.atEnd()) return std::nullopt;
  return StrokeFont(capHeight, descent, firstCode, std::move(glyphs));
}

const StrokeFont::Glyph* StrokeFont::glyph(uint8_t code) const {
  if (code < firstCode_ || code - firstCode_ >= static_cast<int>(glyphs_.size())) return nullptr;
  return &glyphs_[code - firstCode_];
}

// Fonts from parse have counts of at most 255, so the byte casts lose nothing; a y of -3 goes out
// as 253 and is read back as -3.
std::vector<uint8_t> StrokeFont::serialize() const {
  const uint8_t header[] = {uint8_t(kMagic[0]), uint8_t(kMagic[1]), uint8_t(kMagic[2]),
                            uint8_t(kMagic[3]), kVersion,           capHeight_,
                            descent_,           firstCode_,         static_cast<uint8_t>(glyphs_.size())};
  std::vector<uint8_t> out(std::begin(header), std::end(header));
  for (const Glyph& glyph : glyphs_) {
    out.push_back(glyph.advance);
    out.push_back(static_cast<uint8_t>(glyph.strokes.size()));
    for (const auto& stroke : glyph.strokes) {
      out.push_back(static_cast<uint8_t>(stroke.size()));
      for (const Point& p : stroke) {
        out.push_back(static_cast<uint8_t>(p.x));
        out.push_back(static_cast<uint8_t>(p.y));
      }
    }
  }
  return out;
}

}  // namespace pc
