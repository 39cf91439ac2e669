#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/terminal/terminal_capabilities.h"
#include "tests/support/fakes/scoped_environment.h"

// Reading the installed terminfo database as a program does, with the environment set.
namespace test {

// What a program reads from the entry of TERM=term, NO_COLOR set as given.
inline pc::TerminalCapabilities capsOf(const char* term, std::optional<std::string> noColour = std::nullopt) {
  const ScopedEnvironment env{{"TERM", term}, {"NO_COLOR", noColour}};
  const int fd = open("/dev/null", O_WRONLY);
  pc::TerminalCapabilities caps = pc::TerminalCapabilities::fromTerminfo(fd);
  close(fd);
  return caps;
}

}  // namespace test
