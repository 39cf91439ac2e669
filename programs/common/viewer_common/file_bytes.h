#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

namespace viewer {

// An open file read in pieces at 64-bit offsets through a few cached blocks, so that a
// file of any size costs the same small memory. Nothing is ever read past the size the
// file had when last looked at; a read that finds the file shorter takes the shorter size.
class FileBytes {
 public:
  static constexpr size_t kBlockBytes = 64 * 1024;
  static constexpr size_t kBlocks = 8;

  enum class Change { None, Grown, Shrunk };

  // Takes the open file over; closes it with itself.
  explicit FileBytes(std::FILE* file);
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // False when the cache could not be allocated.
  bool ready() const { return storage_ != nullptr; }
  uint64_t size() const { return size_; }
  std::FILE* file() const { return file_.get(); }

  // The bytes from offset to the end of its block or of the file; empty past the end.
  std::span<const uint8_t> from(uint64_t offset);
  // The bytes from the start of the block holding offset - 1 up to offset; empty at 0.
  std::span<const uint8_t> before(uint64_t offset);
  // Reads up to count bytes at offset straight into buffer, past the cache.
  size_t read(uint64_t offset, uint8_t* buffer, size_t count);

  // Looks at the file's size again; a change since the last look empties the cache.
  Change refresh();

 private:
  struct Block {
    uint64_t start = UINT64_MAX;
    size_t length = 0;
    uint64_t lastUse = 0;
    uint8_t* bytes = nullptr;
  };
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  const Block& blockAt(uint64_t start);
  void forget();
  // A read came back short: the file ends at size now.
  void shortenTo(uint64_t size);

  std::unique_ptr<std::FILE, Closer> file_;
  std::unique_ptr<uint8_t[]> storage_;
  std::array<Block, kBlocks> blocks_;
  uint64_t uses_ = 0;
  uint64_t size_ = 0;          // what reads may reach
  uint64_t lookedAtSize_ = 0;  // the size at the last look, to tell a change by
};

}  // namespace viewer
