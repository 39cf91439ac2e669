#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace test {

// Writes the bytes to path, replacing what was there; false when they cannot be written.
inline bool writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A file of given bytes in the test's temporary directory, removed again with the
// object. The name carries the process id, so tests running side by side never share one.
class FixtureFile {
 public:
  FixtureFile(std::string_view name, std::string_view bytes)
      : path_(::testing::TempDir() + "fixture_" + std::to_string(getpid()) + "_" + std::string(name)) {
    writeFile(path_, bytes);
  }
  ~FixtureFile() { std::remove(path_.c_str()); }
  FixtureFile(const FixtureFile&) = delete;
  FixtureFile& operator=(const FixtureFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// n lines "line 1" ... "line n", each followed by after and ended by "\n" except the last
// when lastNewline is false.
inline std::string numberedLines(int n, bool lastNewline = false, std::string_view after = "") {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "line " + std::to_string(i);
    text += after;
    if (i < n || lastNewline) text += '\n';
  }
  return text;
}

}  // namespace test
