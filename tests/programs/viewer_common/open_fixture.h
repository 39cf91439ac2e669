#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "programs/common/viewer_common/file_bytes.h"
#include "tests/support/process/fixture_file.h"

namespace test {

// A fixture file opened as the viewers open a file of any size.
class OpenFixture {
 public:
  OpenFixture(std::string_view name, std::string_view bytes)
      : fixture_(name, bytes), bytes_(std::fopen(fixture_.path().c_str(), "rb")) {}

  const std::string& path() const { return fixture_.path(); }
  viewer::FileBytes& bytes() { return bytes_; }

 private:
  FixtureFile fixture_;
  viewer::FileBytes bytes_;
};

}  // namespace test
