#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace pc {

// One kitty graphics command with its payload in base64: chunks of 4096 characters
// (3072 bytes) with m=1, then a last, shorter or full, never empty one with m=0. The
// command's keys go with the first chunk. The payload may come in pieces of any size.
class KittyChunks {
 public:
  static constexpr size_t kChunkBytes = 3072;

  KittyChunks(std::string& out, std::string keys) : out_(out), keys_(std::move(keys)) {}

  void add(const uint8_t* data, size_t size);
  void finish() { write(false); }

 private:
  void write(bool more);

  std::string& out_;
  std::string keys_;  // cleared once the first chunk is out
  uint8_t staged_[kChunkBytes];
  size_t stagedSize_ = 0;
};

}  // namespace pc
