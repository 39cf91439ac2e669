#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// The toolkit and the programs reach the PC only through the platform's public headers:
// no terminal, window-system or operating-system header, nor a back end's internals.
// Tests and benchmarks share code only through the test kit in tests/support/.
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPublicPlatformHeaders = {
    "platform/bios_keyboard.h",     "platform/console.h",
    "platform/dos_files.h",         "platform/key_codes.h",
    "platform/mouse_driver.h",      "platform/pc_memory.h",
    "platform/graphics/graphics.h", "platform/graphics/driver_directory.h",
    "platform/standard_output.h",
};

// The header named by an #include line, with its delimiters ("<...>" or "\"...\""),
// or nothing when the line is not an include.
std::optional<std::string> includedName(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_of("<\"", at + 7);
  if (at == std::string::npos) return std::nullopt;
  const char close = line[at] == '<' ? '>' : '"';
  const size_t end = line.find(close, at + 1);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(at, end - at + 1);
}

// Standard C++ headers are the only system headers allowed: a name without a slash or
// an extension, as <cstdint> or <vector>. <unistd.h>, <SDL2/SDL.h>, <sys/ioctl.h> are not.
bool isAllowedInclude(const std::string& name) {
  const std::string inner = name.substr(1, name.size() - 2);
  if (name.front() == '<') return inner.find('/') == std::string::npos && inner.find('.') == std::string::npos;
  if (inner.starts_with("toolkit/") || inner.starts_with("programs/")) return true;
  for (const auto& header : kPublicPlatformHeaders)
    if (inner == header) return true;
  return false;
}

// Whether file (a path from the tree's root) may include included (the name inside the
// quotes): code of another test folder comes through the kit, and the kit uses only itself.
bool comesThroughTheKit(const std::string& file, const std::string& included) {
  if (!included.starts_with("tests/") || included.starts_with("tests/support/")) return true;
  return !file.starts_with("tests/support/") && fs::path(included).parent_path() == fs::path(file).parent_path();
}

bool isSourceFile(const fs::path& path) {
  const auto ext = path.extension();
  return ext == ".h" || ext == ".cpp";
}

// Reads every source file under the folders and fails with each include that allowed
// (given the file's path from the root and the included name with its delimiters)
// refuses; the known files must be among those read.
void expectNoRefusedInclude(std::initializer_list<const char*> folders, std::initializer_list<const char*> known,
                            const std::function<bool(const std::string&, const std::string&)>& allowed) {
  std::vector<std::string> offences;
  std::vector<std::string> scanned;
  for (const char* folder : folders) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PCSUITE_SOURCE_DIR) / folder)) {
      if (!entry.is_regular_file() || !isSourceFile(entry.path())) continue;
      const auto relative = fs::relative(entry.path(), PCSUITE_SOURCE_DIR).string();
      scanned.push_back(relative);
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const auto name = includedName(line);
        if (name && !allowed(relative, *name))
          offences.push_back(relative + ":" + std::to_string(number) + " " + *name);
      }
    }
  }
  for (const char* file : known)
    EXPECT_NE(std::find(scanned.begin(), scanned.end(), file), scanned.end()) << file << " was not scanned";
  EXPECT_TRUE(offences.empty()) << ::testing::PrintToString(offences);
}

TEST(IncludeRules, TellsAllowedIncludesFromForbiddenOnes) {
  struct Case {
    const char* line;
    std::optional<std::string> name;
    bool allowed;
  };
  const Case cases[] = {
      {"#include <cstdint>", "<cstdint>", true},
      {"  #  include <vector>  // for the list", "<vector>", true},
      {"#include \"toolkit/core/event.h\"", "\"toolkit/core/event.h\"", true},
      {"#include \"programs/common/menu_demo/menu_demo.h\"", "\"programs/common/menu_demo/menu_demo.h\"", true},
      {"#include \"platform/console.h\"", "\"platform/console.h\"", true},
      {"#include \"platform/graphics/graphics.h\"", "\"platform/graphics/graphics.h\"", true},
      {"#include <unistd.h>", "<unistd.h>", false},
      {"#include <termios.h>", "<termios.h>", false},
      {"#include <poll.h>", "<poll.h>", false},
      {"#include <SDL2/SDL.h>", "<SDL2/SDL.h>", false},
      {"#include <curses.h>", "<curses.h>", false},
      {"#include <term.h>", "<term.h>", false},
      {"#include <sys/ioctl.h>", "<sys/ioctl.h>", false},
      {"#include <signal.h>", "<signal.h>", false},
      {"#include <fcntl.h>", "<fcntl.h>", false},
      {"#include <stdio.h>", "<stdio.h>", false},
      {"#include \"platform/terminal/terminal_backend.h\"", "\"platform/terminal/terminal_backend.h\"", false},
      {"#include \"platform/headless/headless_control.h\"", "\"platform/headless/headless_control.h\"", false},
      {"#include \"platform/window/window_backend.h\"", "\"platform/window/window_backend.h\"", false},
      {"#include \"SDL.h\"", "\"SDL.h\"", false},
      {"// #include <unistd.h> once", std::nullopt, false},
      {"#pragma once", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto name = includedName(c.line);
    EXPECT_EQ(name, c.name);
    if (name) {
      EXPECT_EQ(isAllowedInclude(*name), c.allowed);
    }
  }
}

TEST(IncludeRules, ToolkitAndProgramsIncludeNoTerminalWindowOrSystemHeader) {
  // Files of both folders and both builds must be read, so an empty scan cannot pass.
  expectNoRefusedInclude(
      {"toolkit", "programs"},
      {"toolkit/core/interactor.cpp", "toolkit/graphics/graphics_canvas.cpp", "programs/browse/main.cpp"},
      [](const std::string&, const std::string& name) { return isAllowedInclude(name); });
}

TEST(IncludeRules, TellsTestCodeSharedThroughTheKitFromCodeTakenFromAnotherTest) {
  const struct {
    const char* file;
    const char* included;
    bool allowed;
  } cases[] = {
      {"tests/e2e/menubar/menubar_e2e_test.cpp", "tests/support/terminal/vterm_terminal.h", true},
      {"tests/e2e/xterm/xterm_keys_test.cpp", "tests/e2e/xterm/real_xterm.h", true},
      {"tests/e2e/filemenu/filemenu_e2e_test.cpp", "tests/e2e/menubar/menu_screen.h", false},
      {"tests/e2e/faults/input_storms/input_storm_test.cpp", "tests/e2e/faults/input_storm.h", false},
      {"tests/support/programs/twowins_screens.h", "tests/support/programs/expected_screen.h", true},
      {"tests/support/terminal/screen_check.h", "tests/platform/terminal/entries.h", false},
      {"tests/support/terminal/screen_check.h", "tests/support/terminal/entries.h", true},
      {"bench/ptybench.cpp", "tests/support/terminal/vterm_terminal.h", true},
      {"bench/ptybench.cpp", "tests/e2e/windows/panels.h", false},
      {"tests/platform/console_test.cpp", "platform/console.h", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(comesThroughTheKit(c.file, c.included), c.allowed) << c.file << " " << c.included;
}

TEST(IncludeRules, TestsAndBenchmarksShareCodeOnlyThroughTheKit) {
  expectNoRefusedInclude(
      {"tests", "bench"},
      {"tests/e2e/menubar/menubar_e2e_test.cpp", "tests/support/terminal/vterm_terminal.cpp", "bench/ptybench.cpp"},
      [](const std::string& file, const std::string& name) {
        return name.front() != '"' || comesThroughTheKit(file, name.substr(1, name.size() - 2));
      });
}

}  // namespace
