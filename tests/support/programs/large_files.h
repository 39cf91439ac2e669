#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/support/process/fixture_file.h"

// Files past the viewers' size limit, made in the test: numbered lines of a mebibyte,
// and sparse files of gigabytes that take no room on the disk.
namespace test {

constexpr int kMebibyteLines = 96400;  // "line 1" to "line 96400": 1,049,493 bytes

// A sparse file: head, a hole of zero bytes, then tail, size bytes in all. Empty
// (size() 0) when the file system cannot hold it.
inline std::string sparseFile(const FixtureFile& file, const std::string& head, const std::string& tail,
                              uint64_t size) {
  std::error_code error;
  std::filesystem::resize_file(file.path(), size - tail.size(), error);
  if (error) return error.message();
  std::fstream out(file.path(), std::ios::in | std::ios::out | std::ios::binary);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  out.seekp(static_cast<std::streamoff>(size - tail.size()));
  out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
  out.close();
  return out ? std::string() : std::string("cannot write the sparse file");
}

// "tail 1" to "tail n", one a line, the last without a line feed.
inline std::string tailLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "tail " + std::to_string(i) + (i < n ? "\n" : "");
  return text;
}

}  // namespace test
