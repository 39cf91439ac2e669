/*
 * Locates the font directory from the running program's own path. suiteDriverDirectory() does the
 * search once and keeps the answer, using firstDirectoryBeside() to test the candidates in order.
 */
#include "platform/graphics/driver_directory.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace pc {

std::string firstDirectoryBeside(const std::string& executable, const std::vector<std::string>& candidates) {
  const fs::path home = fs::path(executable).parent_path();
  for (const std::string& candidate : candidates) {
    std::error_code error;
    // An absolute candidate replaces home altogether; a relative one is joined, so /opt/bin with
    // ../share gives /opt/share.
    const fs::path dir = (home / candidate).lexically_normal();
    if (fs::is_directory(dir, error)) return dir.string();
  }
  return {};
}

const char* suiteDriverDirectory(const char* fallback) {
  // Relative paths from the executable's directory, set by the build from its install layout.
  static const std::string found = [] {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::string();
    return firstDirectoryBeside(self.string(),
                                {PCSUITE_FONTS_FROM_LIBEXEC, PCSUITE_FONTS_FROM_BIN, PCSUITE_FONTS_FROM_BUILD});
  }();
  // The static string keeps the returned pointer valid.
  return found.empty() ? fallback : found.c_str();
}

}  // namespace pc
