/*
 * Works out, once per terminal, how to show each of the 256 PC character codes. The constructor
 * reduces the codeset name to one of four kinds, then tries the sources in order of fidelity and
 * stores the first that has the glyph. After that a lookup is a plain array access.
 */
#include "platform/terminal/glyph_set.h"

#include <cctype>
#include <string>

#include "platform/cp437.h"

namespace pc {
namespace {

enum class Charset { Utf8, Latin1, Latin9, Ascii };

// Case and punctuation are dropped before comparing, so "ISO-8859-1" becomes "iso88591" and
// "UTF-8" becomes "utf8". A name not listed, or an empty one, counts as ASCII.
Charset charsetOf(std::string_view codeset) {
  std::string name;
  for (char c : codeset)
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "utf8") return Charset::Utf8;
  if (name == "iso88591" || name == "latin1" || name == "l1") return Charset::Latin1;
  if (name == "iso885915" || name == "latin9" || name == "l9") return Charset::Latin9;
  return Charset::Ascii;
}

// The byte of u in a single-byte set, or -1. Latin-9 took eight of Latin-1's places.
int byteInCharset(char32_t u, Charset charset) {
  if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
  // 0x7F to 0x9F are control codes in these sets, so they are refused; from 0xA0 up the byte
  // equals the code point.
  if (charset == Charset::Ascii || u < 0xA0 || u > 0xFF) return -1;
  constexpr std::u32string_view kReplacedInLatin9 = U"\u00A4\u00A6\u00A8\u00B4\u00B8\u00BC\u00BD\u00BE";
  // These places hold other characters in Latin-9, so the glyph must come from a later source: one
  // half (code 0xAB) is byte 0xBD in Latin-1 but ends as '%' here.
  if (charset == Charset::Latin9 && kReplacedInLatin9.find(u) != std::u32string_view::npos) return -1;
  return static_cast<int>(u);
}

// The VT100 line-drawing characters for a glyph, best first: double lines become
// single ones, shades the checkerboard, arrows and signs their ncurses symbols.
struct LineDrawing {
  uint8_t code;
  const char* symbols;
};
constexpr LineDrawing kLineDrawing[] = {
    {0xB3, "x"},  {0xBA, "x"}, {0xB4, "u"}, {0xB5, "u"}, {0xB6, "u"}, {0xB9, "u"}, {0xB7, "k"}, {0xB8, "k"},
    {0xBB, "k"},  {0xBF, "k"}, {0xBC, "j"}, {0xBD, "j"}, {0xBE, "j"}, {0xD9, "j"}, {0xC0, "m"}, {0xC8, "m"},
    {0xD3, "m"},  {0xD4, "m"}, {0xC1, "v"}, {0xCA, "v"}, {0xCF, "v"}, {0xD0, "v"}, {0xC2, "w"}, {0xCB, "w"},
    {0xD1, "w"},  {0xD2, "w"}, {0xC3, "t"}, {0xC6, "t"}, {0xC7, "t"}, {0xCC, "t"}, {0xC4, "q"}, {0xCD, "q"},
    {0xC5, "n"},  {0xCE, "n"}, {0xD7, "n"}, {0xD8, "n"}, {0xC9, "l"}, {0xD5, "l"}, {0xD6, "l"}, {0xDA, "l"},
    {0xB0, "ha"}, {0xB1, "a"}, {0xB2, "a"}, {0xDB, "0"}, {0x04, "`"}, {0x07, "~"}, {0xF9, "~"}, {0xFA, "~"},
    {0xF8, "f"},  {0xF1, "g"}, {0xF3, "y"}, {0xF2, "z"}, {0xE3, "{"}, {0x9C, "}"}, {0x10, "+"}, {0x1A, "+"},
    {0x11, ","},  {0x1B, ","}, {0x18, "-"}, {0x1E, "-"}, {0x19, "."}, {0x1F, "."},
};

// The nearest ASCII character of every glyph outside 0x20-0x7E.
constexpr std::string_view kAsciiLow = " oov*++*#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    ".:#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_[]\""
    "aBGpSsutFOOd8oen"
    "=+><()/~o..vn2# ";
// asciiOf() indexes these without a bounds check, so the lengths must cover 0x00-0x1F and
// 0x80-0xFF exactly.
static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 128);

char asciiOf(uint8_t code) {
  if (code < 0x20) return kAsciiLow[code];
  if (code == 0x7F) return '^';
  if (code < 0x80) return static_cast<char>(code);
  return kAsciiHigh[code - 0x80];
}

// The terminal's own character for a VT100 line-drawing symbol, or 0 when acsc lacks it.
char terminalSymbol(const std::string& map, char symbol) {
  // The map is a run of pairs, VT100 symbol then the terminal's character for it; an odd character
  // at the end is ignored.
  for (size_t i = 0; i + 1 < map.size(); i += 2) {
    const auto shown = static_cast<unsigned char>(map[i + 1]);
    // A pair whose character is a space, a control or beyond ASCII is passed over, which keeps
    // such bytes out of the glyph table.
    if (map[i] == symbol && shown > 0x20 && shown < 0x7F) return static_cast<char>(shown);
  }
  return 0;
}

char lineDrawingOf(uint8_t code, const std::string& map) {
  for (const LineDrawing& entry : kLineDrawing) {
    if (entry.code != code) continue;
    // Symbols are tried in turn: 0xB0 takes 'h' if the map has it, else 'a'. When none is there
    // the result is 0 and the caller falls back to ASCII.
    for (const char* symbol = entry.symbols; *symbol; ++symbol)
      if (const char shown = terminalSymbol(map, *symbol)) return shown;
  }
  return 0;
}

GlyphSet::Glyph single(char c, GlyphSet::Source source) {
  GlyphSet::Glyph glyph;
  glyph.bytes[0] = c;
  glyph.length = 1;
  glyph.source = source;
  return glyph;
}

}  // namespace

GlyphSet::GlyphSet(const TerminalCapabilities& caps) {
  const Charset charset = charsetOf(caps.codeset);
  // Both switches are required: with no way to leave the set, ordinary text after a line would be
  // drawn as symbols too.
  const bool lineDrawing = !caps.enterLineDrawing.empty() && !caps.leaveLineDrawing.empty();
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<uint8_t>(c);
    Glyph& glyph = glyphs_[code];
    if (charset == Charset::Utf8) {
      const std::string_view utf8 = cp437::utf8(code);
      // Code page 437 characters need at most three bytes in UTF-8, which is the array's size; no
      // terminating zero is stored, so readers must go by length.
      glyph.length = static_cast<uint8_t>(utf8.copy(glyph.bytes.data(), glyph.bytes.size()));
      glyph.source = Source::Utf8;
    } else if (const int byte = byteInCharset(cp437::toUnicode(code), charset); byte >= 0) {
      glyph = single(static_cast<char>(byte), Source::Codeset);
    } else if (const char shown = lineDrawing ? lineDrawingOf(code, caps.lineDrawingMap) : 0) {
      glyph = single(shown, Source::LineDrawing);
      // Set only when a glyph really comes from the set, so it stays false for a terminal that has
      // the switches but no usable map.
      usesLineDrawing_ = true;
    } else {
      glyph = single(asciiOf(code), Source::Ascii);
    }
  }
}

}  // namespace pc
