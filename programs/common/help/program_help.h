#pragma once

// What a program prints for --help: its usage line, what it shows, its keys and the
// VPC_* settings that apply to it. Only standard output is touched, never the screen.
namespace help {

enum class Kind {
  Text,      // a full-screen text program
  Graphics,  // a program drawing in graphics mode
  Console,   // a console sample: standard input and output only
};

struct ProgramHelp {
  const char* usage;  // the command line, the program's name first: "browse FILE"
  const char* shows;  // lines of at most 78 characters, each ending in '\n'
  const char* keys;   // the same; "" when the program has no keys of its own
  Kind kind;
  bool toolkitKeys = false;  // the keys every toolkit program answers follow its own
  bool takesFile = false;    // --help is then a file name when such a file exists
};

// True (after printing the help on standard output) when the command line asks for it.
bool answered(int argc, char* argv[], const ProgramHelp& help);

}  // namespace help
