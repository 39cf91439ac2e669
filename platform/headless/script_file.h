#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace pc {

// The most an input script may hold: far more than any script of steps needs.
constexpr size_t kMaxScriptBytes = 1 << 20;

// The text of the input script at path (a file, or a pipe such as <(...)), or nothing
// with why in error: it cannot be read, is a folder or a device, or is larger than
// kMaxScriptBytes.
std::optional<std::string> readScriptFile(const char* path, std::string& error);

}  // namespace pc
