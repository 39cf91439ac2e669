#include "platform/headless/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {
namespace {

// What a folder or a device would be read as; nothing when the path is a file or a pipe.
const char* notAScript(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "a folder, not a script";
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) return "a device, not a script";
  return nullptr;
}

}  // namespace

// Through C streams: file streams would take the locale machinery into every program.
std::optional<std::string> readScriptFile(const char* path, std::string& error) {
  struct stat info {};
  if (stat(path, &info) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (const char* what = notAScript(info)) {
    error = what;
    return std::nullopt;
  }
  std::FILE* in = std::fopen(path, "rb");
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  std::string text(kMaxScriptBytes + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), in));
  const bool failed = std::ferror(in);
  std::fclose(in);
  if (failed) {
    error = "cannot be read";
    return std::nullopt;
  }
  if (text.size() > kMaxScriptBytes) {
    error = "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB, more than a script may hold";
    return std::nullopt;
  }
  return text;
}

}  // namespace pc
