/*
 * Turns cell looks and character codes into terminal control bytes, appending only what differs
 * from the state already reached. PenStrings holds the terminal's strings, and a PenWriter keeps
 * the pen and character set that the appended bytes lead to. That state moves on as soon as bytes
 * are appended, so the caller has to send all of them, in order, or call forget().
 */
#include "platform/terminal/pen_writer.h"

#include <string_view>

namespace pc {
namespace {

// The parameters of a select-graphic-rendition sequence "ESC [ params m", or nothing
// when bytes is some other string.
std::string_view sgrParameters(std::string_view bytes) {
  // Four bytes is the shortest match, as in ESC [ 1 m. A bare ESC [ m also gives an empty result,
  // so it is never joined to another piece.
  if (bytes.size() < 4 || bytes.substr(0, 2) != "\x1b[" || bytes.back() != 'm') return {};
  const std::string_view parameters = bytes.substr(2, bytes.size() - 3);
  for (char c : parameters)
    if ((c < '0' || c > '9') && c != ';') return {};
  return parameters;
}

// Appends piece to a pen change; a rendition right after another joins it, as in
// ESC [ 34 ; 46 m, which saves three bytes each time.
void appendToChange(std::string_view piece, size_t& lastSgr, std::string& out) {
  const std::string_view parameters = sgrParameters(piece);
  // When lastSgr is not npos, out ends with the 'm' of a rendition, which can be overwritten: ESC
  // [ 1 m followed by ESC [ 34 m becomes ESC [ 1 ; 34 m.
  if (!parameters.empty() && lastSgr != std::string::npos) {
    out.back() = ';';
    out += parameters;
    out += 'm';
    return;
  }
  lastSgr = parameters.empty() ? std::string::npos : out.size();
  out += piece;
}

}  // namespace

// An empty leave string would be found inside any reset string, so it is ruled out before the
// search.
PenStrings::PenStrings(const TerminalCapabilities& caps)
    : glyphs(caps),
      enterLineDrawing(caps.enterLineDrawing),
      leaveLineDrawing(caps.leaveLineDrawing),
      resetLeavesLineDrawing(!caps.leaveLineDrawing.empty() &&
                             caps.resetAttributes.find(caps.leaveLineDrawing) != std::string::npos),
      reset(caps.resetAttributes),
      bold(caps.boldOn),
      underline(caps.underlineOn),
      reverse(caps.reverseOn) {
  for (int colour = 0; colour < 16; ++colour) {
    foreground[colour] = caps.foreground(colour);
    background[colour] = caps.background(colour);
  }
}

void PenWriter::change(const CellLook& look, std::string& out) {
  if (known_ && pen_.samePen(look)) return;
  // Bold, underline and reverse, and the default colours, only come back by a reset.
  const bool reset = !known_ || (pen_.bold && !look.bold) || (pen_.underline && !look.underline) ||
                     (pen_.reverse && !look.reverse) ||
                     (look.foreground == CellLook::kDefaultColour && pen_.foreground != CellLook::kDefaultColour) ||
                     (look.background == CellLook::kDefaultColour && pen_.background != CellLook::kDefaultColour);
  if (reset) {
    out += strings_->reset;
    // The pen now counts as a default look, so the steps below add again whatever look still
    // needs: going from bold and underline to underline alone sends the reset, then underline.
    pen_ = CellLook{};
    known_ = true;
    if (strings_->resetLeavesLineDrawing) charset_ = Charset::Normal;
  }
  // Starting at npos keeps the first piece from being joined to the reset, which may end in
  // something other than a rendition.
  size_t lastSgr = std::string::npos;
  if (look.bold && !pen_.bold) appendToChange(strings_->bold, lastSgr, out);
  if (look.underline && !pen_.underline) appendToChange(strings_->underline, lastSgr, out);
  if (look.reverse && !pen_.reverse) appendToChange(strings_->reverse, lastSgr, out);
  if (look.foreground != pen_.foreground) appendToChange(strings_->foreground[look.foreground & 15], lastSgr, out);
  if (look.background != pen_.background) appendToChange(strings_->background[look.background & 15], lastSgr, out);
  pen_ = look;
}

void PenWriter::glyph(uint8_t code, std::string& out) {
  const GlyphSet::Glyph& glyph = strings_->glyphs[code];
  if (strings_->glyphs.usesLineDrawing())
    switchCharset(glyph.source == GlyphSet::Source::LineDrawing ? Charset::LineDrawing : Charset::Normal, out);
  out += glyph.text();
}

void PenWriter::leaveLineDrawing(std::string& out) {
  if (strings_->glyphs.usesLineDrawing()) switchCharset(Charset::Normal, out);
}

void PenWriter::switchCharset(Charset wanted, std::string& out) {
  // Unknown equals neither wanted set, so the first call after forget() sends a switch even if the
  // terminal is already in the right set.
  if (charset_ == wanted) return;
  out += wanted == Charset::LineDrawing ? strings_->enterLineDrawing : strings_->leaveLineDrawing;
  charset_ = wanted;
}

}  // namespace pc
