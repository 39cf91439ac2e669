/*
 * Turns rows of palette indices into PNG bytes that go to a sink as they are made. begin starts
 * zlib and sends the signature, IHDR and PLTE; row packs one line of pixels and hands it to
 * compress; finish drains zlib and sends IEND. row and finish need a begin that returned true, and
 * the caller must give as many rows as the height it named.
 */
#include "platform/picture/indexed_png.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kIndexedColour = 3;
constexpr size_t kCompressedChunk = 4096;
// An 8 KB window and a small hash table (48 KB in all) compress these flat pictures as
// well as zlib's largest (256 KB) do, within a few bytes either way.
constexpr int kSmallestWindowBits = 9;
constexpr int kLargestWindowBits = 13;
constexpr int kMemoryLevel = 5;

void putBigEndian(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 24);
  at[1] = static_cast<uint8_t>(value >> 16);
  at[2] = static_cast<uint8_t>(value >> 8);
  at[3] = static_cast<uint8_t>(value);
}

// PNG has no depth of 3 bits, so 5 colours already take 4; past 16 the indices would not fit.
int depthFor(size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : 4; }

// The smallest window that holds all the image's data: zlib needs no more memory.
int windowBitsFor(size_t bytes) {
  // 1000 bytes give 10 bits, a window of 1024; from 4097 bytes on it stays at 13.
  int bits = kSmallestWindowBits;
  while (bits < kLargestWindowBits && (size_t{1} << bits) < bytes) ++bits;
  return bits;
}

}  // namespace

IndexedPng::~IndexedPng() { end(); }

void IndexedPng::end() {
  if (open_) deflateEnd(&stream_);
  open_ = false;
}

bool IndexedPng::begin(int width, int height, const std::vector<uint32_t>& palette, Sink sink) {
  // Frees the stream of an image never finished, before stream_ is overwritten.
  end();
  width_ = width;
  depth_ = depthFor(palette.size());
  // 10 pixels at 2 bits are 20 bits, so 3 bytes, and 4 with the filter byte.
  packed_.assign(1 + (static_cast<size_t>(width) * depth_ + 7) / 8, 0);
  stream_ = {};
  stream_.zalloc = memory_.allocate;
  stream_.zfree = memory_.release;
  stream_.opaque = memory_.opaque;
  const int windowBits = windowBitsFor(packed_.size() * static_cast<size_t>(height));
  if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  open_ = true;
  sink_ = std::move(sink);
  compressed_.resize(kCompressedChunk);
  stream_.next_out = compressed_.data();
  stream_.avail_out = static_cast<uInt>(compressed_.size());
  sink_(kSignature, sizeof kSignature);
  // The last three bytes stay 0: deflate, the standard filter method, no interlacing.
  uint8_t header[13] = {};
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header + 4, static_cast<uint32_t>(height));
  header[8] = static_cast<uint8_t>(depth_);
  header[9] = kIndexedColour;
  writeChunk("IHDR", header, sizeof header);
  std::vector<uint8_t> entries;
  for (const uint32_t colour : palette)
    entries.insert(entries.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                   static_cast<uint8_t>(colour)});
  writeChunk("PLTE", entries.data(), entries.size());
  return true;
}

bool IndexedPng::row(const uint8_t* indices) {
  // Pixels are ORed in, so the last row's bits must go first; byte 0 stays 0, no filter.
  std::fill(packed_.begin(), packed_.end(), 0);
  const int perByte = 8 / depth_;
  // The leftmost pixel takes the highest bits: at depth 2, x = 5 goes into packed_[2], shifted by
  // 4.
  for (int x = 0; x < width_; ++x)
    packed_[1 + x / perByte] |= static_cast<uint8_t>(indices[x] << (8 - depth_ * (x % perByte + 1)));
  stream_.next_in = packed_.data();
  stream_.avail_in = static_cast<uInt>(packed_.size());
  return compress(Z_NO_FLUSH);
}

bool IndexedPng::finish() {
  const bool done = compress(Z_FINISH);
  end();
  if (done) writeChunk("IEND", nullptr, 0);
  return done;
}

// Runs deflate until it has taken all the input (and, finishing, given all its output),
// each full output buffer becoming an IDAT chunk.
bool IndexedPng::compress(int flush) {
  for (;;) {
    const int status = deflate(&stream_, flush);
    if (status == Z_STREAM_ERROR) return false;
    // Read before the buffer is renewed: after a full one deflate may hold more output, so the
    // loop goes round again.
    const bool full = stream_.avail_out == 0;
    const size_t made = compressed_.size() - stream_.avail_out;
    if ((full || status == Z_STREAM_END) && made > 0) {
      writeChunk("IDAT", compressed_.data(), made);
      stream_.next_out = compressed_.data();
      stream_.avail_out = static_cast<uInt>(compressed_.size());
    }
    if (status == Z_STREAM_END) return true;
    // Must precede the Z_BUF_ERROR test: the round after a full buffer may find nothing left to
    // do, which is no failure.
    if (!full && stream_.avail_in == 0 && flush == Z_NO_FLUSH) return true;
    if (status == Z_BUF_ERROR && !full) return false;  // no progress possible
  }
}

void IndexedPng::writeChunk(const char* type, const uint8_t* data, size_t size) {
  uint8_t head[8];
  putBigEndian(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  // The CRC leaves out the length. Without data the second call is skipped, as crc32 given a null
  // pointer starts afresh and would lose the type.
  uLong crc = crc32(0, head + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  uint8_t tail[4];
  putBigEndian(tail, static_cast<uint32_t>(crc));
  sink_(head, sizeof head);
  if (size > 0) sink_(data, size);
  sink_(tail, sizeof tail);
}

}  // namespace pc
