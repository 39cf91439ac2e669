#pragma once
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

// Where zlib takes its memory from (zlib's own allocator when left empty).
struct ZlibMemory {
  alloc_func allocate = Z_NULL;
  free_func release = Z_NULL;
  voidpf opaque = Z_NULL;
};

// A PNG of a few palette colours, made row by row and compressed as the rows come: at
// the smallest bit depth the palette allows, every row unfiltered (the best filter for
// flat indexed pictures), zlib at its best level. The bytes go to a sink as they come,
// so no buffer holds the whole image.
class IndexedPng {
 public:
  using Sink = std::function<void(const uint8_t* data, size_t size)>;

  explicit IndexedPng(ZlibMemory memory = {}) : memory_(memory) {}
  ~IndexedPng();
  IndexedPng(const IndexedPng&) = delete;
  IndexedPng& operator=(const IndexedPng&) = delete;

  // Starts a width x height image of palette (0xRRGGBB, 1 to 16 entries); false when
  // zlib could not start, and then nothing went to the sink.
  bool begin(int width, int height, const std::vector<uint32_t>& palette, Sink sink);
  // The next row: width indices into the palette. False when zlib failed.
  bool row(const uint8_t* indices);
  bool finish();

 private:
  bool compress(int flush);
  void writeChunk(const char* type, const uint8_t* data, size_t size);
  void end();

  ZlibMemory memory_;
  z_stream stream_{};
  bool open_ = false;
  int width_ = 0;
  int depth_ = 0;
  Sink sink_;
  std::vector<uint8_t> packed_;      // the row under way: its filter byte, then the packed indices
  std::vector<uint8_t> compressed_;  // deflate's output, written as an IDAT chunk when full
};

}  // namespace pc
