/*
 * Turns a Screen value into what a test needs to start that terminal: the program to look for, its
 * window class, its arguments and its environment. terminalLaunch starts nothing itself, though
 * for Konsole it also writes a profile file. The settings paths point into configDirectory, so
 * that directory must outlast the terminal's start.
 */
#include "tests/support/display/picture_terminals.h"

#include <filesystem>
#include <fstream>

namespace demo_e2e {
namespace {

namespace fs = std::filesystem;

// Konsole reads a profile from its data directory: the size, no margin, no scroll bar.
constexpr const char* kKonsoleProfile =
    "[General]\nName=Pictures\nParent=FALLBACK/\nTerminalColumns=120\nTerminalRows=40\nTerminalMargin=0\n\n"
    "[Scrolling]\nScrollBarPosition=2\n";

// The command goes last: the terminals take what follows their own options, after -e where there
// is one, as the program to run with its arguments.
std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Screen screen) {
  switch (screen) {
    case Screen::Window: return out << "Window";
    case Screen::Xterm: return out << "Xterm";
    case Screen::Konsole: return out << "Konsole";
    case Screen::Mlterm: return out << "Mlterm";
    case Screen::Kitty: return out << "Kitty";
  }
  return out;
}

TerminalLaunch terminalLaunch(Screen screen, const std::vector<std::string>& command,
                              const std::string& configDirectory) {
  const test::ChildEnv own = {{"XDG_CONFIG_HOME", configDirectory + "/config"},
                              {"XDG_DATA_HOME", configDirectory + "/data"},
                              {"XDG_RUNTIME_DIR", configDirectory}};
  switch (screen) {
    case Screen::Konsole: {
      // Konsole needs a session bus of its own.
      fs::create_directories(configDirectory + "/data/konsole");
      // The temporary stream closes at the end of this statement, so the profile is on disk before
      // the launch is returned. Its file name must match the --profile argument.
      std::ofstream(configDirectory + "/data/konsole/Pictures.profile") << kKonsoleProfile;
      return {"konsole", "konsole",
              joined({"dbus-run-session", "--", "konsole", "--profile", "Pictures", "--hide-menubar", "--hide-tabbar",
                      "-e"},
                     command),
              own};
    }
    case Screen::Mlterm:
      return {"mlterm", "mlterm", joined({"mlterm", "--geometry=120x40", "--sb=false", "-e"}, command), own};
    case Screen::Kitty: {
      // Mesa's software GL: the virtual display has no GPU.
      test::ChildEnv env = own;
      env["LIBGL_ALWAYS_SOFTWARE"] = "1";
      // With the pointer at pixel 100 kitty reports 100 and xterm 101; the program takes 1 off, so
      // in kitty it sees 99, hence the shift of -1.
      return {"kitty", "kitty",
              joined({"kitty", "--config", "NONE", "-o", "initial_window_width=120c", "-o", "initial_window_height=40c",
                      "-o", "remember_window_size=no", "-o", "window_padding_width=0"},
                     command),
              env, -1};
    }
    // Window gets the xterm launch too. 120 x 40 cells of 6 x 13 make 720 x 520 pixels, enough for
    // a 640 x 480 picture.
    case Screen::Window:
    case Screen::Xterm: break;
  }
  // Sixel needs xterm's VT340 personality; it has 16 colour registers. 6 x 13 cells.
  return {"xterm", "xterm",
          joined({"xterm", "-ti", "vt340", "-b", "0", "-geometry", "120x40", "-fn", "6x13", "-e"}, command), own};
}

}  // namespace demo_e2e
