#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/process/child_process.h"

namespace demo_e2e {

// Where a graphics demo shows its screen: its own window, or a real terminal that shows
// pictures (VPC_DISPLAY=terminal), at the terminal's top-left cell.
enum class Screen { Window, Xterm, Konsole, Mlterm, Kitty };
std::ostream& operator<<(std::ostream& out, Screen screen);

// How a terminal is started with a command, on a display of its own: 120 x 40 cells,
// fewer than 1280 pixels across with the fonts Debian has, so the picture shows at
// scale 1; nothing of the user's settings.
struct TerminalLaunch {
  std::string binary;       // what must be on PATH
  std::string windowClass;  // its window's class, to find it on the display
  std::vector<std::string> argv;
  test::ChildEnv env;
  // Where the program sees a pointer the terminal reports in pixels, against where it is:
  // kitty 0.26 counts them from 0, xterm (whose reports the program follows) from 1.
  int pixelReportShift = 0;
};

// command runs in the terminal; configDirectory is a fresh directory the terminal may
// keep its settings in.
TerminalLaunch terminalLaunch(Screen screen, const std::vector<std::string>& command,
                              const std::string& configDirectory);

}  // namespace demo_e2e
