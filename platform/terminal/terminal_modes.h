#pragma once
#include <string_view>

// The private modes a session sets on the terminal and puts back, shared by the text
// and the graphics terminal back ends.
namespace pc::terminal_modes {

// Any-motion tracking with SGR reports, whose coordinates have no upper limit; 1016
// makes them count pixels, where the terminal has it.
constexpr std::string_view kMouseReportingOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kPixelReportsOn = "\x1b[?1016h";
constexpr std::string_view kMouseReportingOff = "\x1b[?1016l\x1b[?1006l\x1b[?1003l";
// Meta and Alt as an Esc prefix (xterm sends 8-bit meta by default): the modes are
// saved on entering (XTSAVE) and put back on leaving (XTRESTORE); terminals without
// them ignore all three.
constexpr std::string_view kEscapeMetaOn = "\x1b[?1036;1039s\x1b[?1036;1039h";
constexpr std::string_view kEscapeMetaRestore = "\x1b[?1036;1039r";

}  // namespace pc::terminal_modes
