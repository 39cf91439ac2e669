/*
 * Answers a request for help by printing the program's own texts, then the settings that go with
 * its kind. The caller describes itself in a ProgramHelp and calls answered first; a true result
 * means that the help is out and the program should end. The decision is made from the first
 * argument alone, apart from a look at the file system for programs that take a file.
 */
#include "programs/common/help/program_help.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace help {
namespace {

// Printed directly after a program's own keys under the same heading, so its lines keep the same
// indent and columns.
constexpr const char* kToolkitKeys =
    "  Tab           select the next window\n"
    "  Shift+arrows  move the selected window\n"
    "  Esc           close the selected window when it has a close box\n"
    "  Alt-X         end the program\n"
    "  mouse         a left press selects and raises a window; on its frame the\n"
    "                close box closes it, the bottom-right corner resizes it and\n"
    "                the rest moves it\n";

constexpr const char* kTextSettings =
    "Settings (environment variables):\n"
    "  VPC_DISPLAY   terminal (default), headless or plain; with standard input or\n"
    "                output redirected, the controlling terminal (plain without one)\n"
    "  VPC_MOUSE     on (default) or off: run as on a PC without a mouse driver\n"
    "  VPC_VIDEO     color (default) or mono: the monochrome adapter (mode 7)\n"
    "  VPC_DUMP      a file: the final screen is written there at exit, as text\n"
    "  VPC_INPUT     a file: with VPC_DISPLAY=headless, the keys and mouse events\n"
    "                played to the program\n"
    "  NO_COLOR      set and not empty: no colours, as a monochrome adapter shows\n"
    "Terminals:\n"
    "  80 x 24       asked to grow by a row; where it will not (a stock xterm:\n"
    "                XTerm*allowWindowOps), 24 of the 25 rows follow the pointer\n"
    "  tmux, screen  Alt keys need the outer xterm to send Esc for them:\n"
    "                XTerm*metaSendsEscape: true\n"
    "  urxvt, VTE    their own shortcuts take Alt-S and F1: docs/terminals.md and\n"
    "                the man page tell what frees them\n";

constexpr const char* kGraphicsSettings =
    "Settings (environment variables):\n"
    "  VPC_DISPLAY   window (default where a display is there), terminal (sixel or\n"
    "                kitty pictures, the default without a display) or headless\n"
    "  VPC_GRAPHICS  sixel or kitty: the picture protocol in a terminal\n"
    "  VPC_MOUSE     on (default) or off: run as on a PC without a mouse driver\n"
    "  VPC_DUMP      a file: the final screen is written there at exit, as PNG\n"
    "  VPC_INPUT     a file: with VPC_DISPLAY=headless, the keys and mouse events\n"
    "                played to the program\n"
    "  VPC_BGI_DIR   a directory: where the font files are read from\n";

constexpr const char* kConsoleSettings =
    "Settings: none. The VPC_* environment variables (VPC_DISPLAY and the others)\n"
    "set up the screen of the full-screen programs; this sample only reads standard\n"
    "input and writes standard output.\n";

const char* settingsFor(Kind kind) {
  switch (kind) {
    case Kind::Text: return kTextSettings;
    case Kind::Graphics: return kGraphicsSettings;
    case Kind::Console: return kConsoleSettings;
  }
  // Reached only by a value that is none of the enumerators; the switch has a case for each of
  // them, and a new Kind needs its own there.
  return kTextSettings;
}

bool fileExists(const char* name) {
  // With an error_code, exists reports a failure by returning false instead of throwing, so a name
  // that cannot be looked up counts as absent.
  std::error_code error;
  return std::filesystem::exists(name, error);
}

// Only an exact "--help" as the first argument counts: "browse --help x" asks for help, "browse x
// --help" does not. For a program that takes a file, an existing file of that name wins, and the
// argument is left for the program to open.
bool asksForHelp(int argc, char* argv[], const ProgramHelp& help) {
  if (argc < 2 || std::strcmp(argv[1], "--help") != 0) return false;
  return !help.takesFile || !fileExists(argv[1]);
}

void print(const ProgramHelp& help) {
  // The text in shows ends its own last line, so the line feed after it makes the blank line
  // before the next section.
  std::printf("Usage: %s\n%s\n", help.usage, help.shows);
  // keys is read here without a check, so a program without keys must give "" and not null. The
  // heading is left out only when there are no toolkit keys either.
  if (*help.keys || help.toolkitKeys) {
    std::printf("Keys:\n%s%s\n", help.keys, help.toolkitKeys ? kToolkitKeys : "");
  }
  std::fputs(settingsFor(help.kind), stdout);
  std::fflush(stdout);
}

}  // namespace

bool answered(int argc, char* argv[], const ProgramHelp& help) {
  if (!asksForHelp(argc, argv, help)) return false;
  print(help);
  return true;
}

}  // namespace help
