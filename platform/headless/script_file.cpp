#include "platform/headless/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace pc {

std::optional<std::string> readScriptFile(const char* path, std::string& error) {
  struct stat info {};
  if (stat(path, &info) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "a folder, not a script";
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    error = "a device, not a script";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error = "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB, more than a script may hold";
    return std::nullopt;
  }
  return text;
}

}  // namespace pc
