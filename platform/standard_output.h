#pragma once
#include <string_view>

// Standard output as a PC program's text reaches it.
namespace pc {

bool standardOutputIsTerminal();

// Writes text to standard output and flushes it. On a terminal it shows as the PC's
// console shows bytes: each one its code page 437 glyph, with only CR, LF, BS, TAB and
// BEL acting. Elsewhere (a pipe, a file) the bytes go out as they are.
void writeStandardOutput(std::string_view text);

}  // namespace pc
