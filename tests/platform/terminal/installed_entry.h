#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/terminal_capabilities.h"

// Reading the installed terminfo database as a program does, with the environment set.
namespace test {

// Sets (or, for nullopt, unsets) environment variables for its lifetime.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<const char*, std::optional<std::string>>> settings) {
    for (const auto& [name, value] : settings) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      apply(name, value);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) apply(name, value);
  }

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// What a program reads from the entry of TERM=term, NO_COLOR set as given.
inline pc::TerminalCapabilities capsOf(const char* term, std::optional<std::string> noColour = std::nullopt) {
  const ScopedEnvironment env{{"TERM", term}, {"NO_COLOR", noColour}};
  const int fd = open("/dev/null", O_WRONLY);
  pc::TerminalCapabilities caps = pc::TerminalCapabilities::fromTerminfo(fd);
  close(fd);
  return caps;
}

}  // namespace test
