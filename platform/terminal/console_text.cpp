/*
 * Translates console bytes one at a time: the few acting controls pass through, and the rest
 * become glyphs written by a pen that lives for one call.
 */
#include "platform/terminal/console_text.h"

namespace pc {
namespace {

bool acts(char c) { return c == '\r' || c == '\n' || c == '\b' || c == '\t' || c == '\a'; }

}  // namespace

ConsoleText::ConsoleText(const TerminalCapabilities& caps)
    : enableLineDrawing_(caps.enableLineDrawing), strings_(caps) {}

std::string ConsoleText::render(std::string_view text) {
  std::string out;
  PenWriter pen(strings_);
  for (const char c : text) {
    if (acts(c)) {
      out += c;
      continue;
    }
    const auto code = static_cast<uint8_t>(c);
    // The enabling string goes out just before the first glyph that needs it, once per object.
    if (!lineDrawingEnabled_ && strings_.glyphs[code].source == GlyphSet::Source::LineDrawing) {
      out += enableLineDrawing_;
      lineDrawingEnabled_ = true;
    }
    pen.glyph(code, out);
  }
  pen.leaveLineDrawing(out);
  return out;
}

}  // namespace pc
