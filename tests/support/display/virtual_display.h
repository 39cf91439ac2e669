#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/process/child_process.h"

// A picture as 0xRRGGBB, row by row.
using Picture = std::vector<uint32_t>;

// A PNG image of exactly width x height pixels, from its bytes; empty when it cannot be
// read or has another size.
Picture readPng(std::string_view png, int width, int height);

// An X server of our own (Xvfb, by default 1024 x 768 in true colour) and a connection to
// it. Kept apart from the tests: Xlib's macros clash with names of the graphics code.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& screen = "1024x768x24");
  ~VirtualDisplay();

  bool open() const { return connection_ != nullptr; }
  const std::string& name() const { return name_; }
  void size(unsigned long window, int& width, int& height) const;
  // The window's width x height pixels from (left, top); empty when they cannot be read.
  Picture grab(unsigned long window, int width, int height, int left = 0, int top = 0) const;
  // Kills the X server under its clients, as a logout does; the test's own connection
  // is closed first, so that the test itself is not ended by Xlib.
  void kill();

 private:
  std::unique_ptr<test::ChildProcess> server_;
  std::string name_;
  void* connection_ = nullptr;
};
