/*
 * Hands out a file's bytes from a small cache of aligned blocks, or reads them straight into a
 * caller's buffer. from and before get their block through blockAt, which reads a missing one over
 * the block unused for longest. Reads are bounded by size_, which a short read lowers and only
 * refresh can raise again. The spans point into the cache, so a later call may change what they
 * show.
 */
#include "programs/common/viewer_common/file_bytes.h"

#include <algorithm>
#include <new>

#include "platform/dos_files.h"

namespace viewer {
namespace {

uint64_t sizeOf(std::FILE* file) { return static_cast<uint64_t>(std::max<int64_t>(pc::openFileSize(file), 0)); }

}  // namespace

FileBytes::FileBytes(std::FILE* file)
    : file_(file), storage_(new (std::nothrow) uint8_t[kBlocks * kBlockBytes]), size_(sizeOf(file)) {
  lookedAtSize_ = size_;
  if (!storage_) return;
  for (size_t i = 0; i < kBlocks; ++i) blocks_[i].bytes = storage_.get() + i * kBlockBytes;
}

std::span<const uint8_t> FileBytes::from(uint64_t offset) {
  if (offset >= size_ || !storage_) return {};
  // Rounds down to the block's start: offset 70,000 lies in the block at 65,536, 4,464 bytes in.
  const Block& block = blockAt(offset / kBlockBytes * kBlockBytes);
  const size_t inside = static_cast<size_t>(offset - block.start);
  // The block may hold less than expected if the file turned out shorter during the read.
  if (inside >= block.length) return {};
  return {block.bytes + inside, block.length - inside};
}

std::span<const uint8_t> FileBytes::before(uint64_t offset) {
  offset = std::min(offset, size_);
  if (offset == 0 || !storage_) return {};
  // Taking offset - 1 makes a block boundary belong to the block before it: offset 65,536 gives
  // all of block 0, not an empty span.
  const Block& block = blockAt((offset - 1) / kBlockBytes * kBlockBytes);
  return {block.bytes, static_cast<size_t>(std::min<uint64_t>(offset - block.start, block.length))};
}

size_t FileBytes::read(uint64_t offset, uint8_t* buffer, size_t count) {
  if (offset >= size_) return 0;
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, size_ - offset));
  const size_t got = pc::readFileAt(file_.get(), static_cast<int64_t>(offset), buffer, wanted);
  if (got < wanted) shortenTo(offset + got);
  return got;
}

FileBytes::Change FileBytes::refresh() {
  const uint64_t now = sizeOf(file_.get());
  const uint64_t before = lookedAtSize_;
  // size_ is compared too, because a short read may have lowered it since the last look; the
  // blocks cut then must be read afresh.
  if (now != size_ || now != before) forget();
  size_ = now;
  lookedAtSize_ = now;
  if (now == before) return Change::None;
  return now > before ? Change::Grown : Change::Shrunk;
}

// start must be a multiple of kBlockBytes below size_, or size_ - start would wrap around.
const FileBytes::Block& FileBytes::blockAt(uint64_t start) {
  ++uses_;
  for (Block& block : blocks_) {
    if (block.start == start) {
      block.lastUse = uses_;
      return block;
    }
  }
  // Blocks not yet used have lastUse 0, below that of a used one, so they are filled before a
  // block is replaced.
  Block& oldest = *std::min_element(blocks_.begin(), blocks_.end(),
                                    [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kBlockBytes, size_ - start));
  oldest.start = start;
  oldest.lastUse = uses_;
  oldest.length = pc::readFileAt(file_.get(), static_cast<int64_t>(start), oldest.bytes, wanted);
  if (oldest.length < wanted) shortenTo(start + oldest.length);
  return oldest;
}

void FileBytes::forget() {
  // UINT64_MAX is not a multiple of the block size, so no lookup can match it.
  for (Block& block : blocks_) block.start = UINT64_MAX;
}

void FileBytes::shortenTo(uint64_t size) {
  // Blocks read before may hold bytes the file no longer has; the block just read stays.
  if (size >= size_) return;
  size_ = size;
  for (Block& block : blocks_) {
    if (block.start != UINT64_MAX && block.start + block.length > size) {
      // With a new size of 70,000, the block at 65,536 keeps 4,464 bytes and one at 131,072 keeps
      // none.
      block.length = block.start < size ? static_cast<size_t>(size - block.start) : 0;
    }
  }
}

}  // namespace viewer
