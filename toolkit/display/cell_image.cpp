/*
 * Works on character and attribute pairs in a flat buffer, turning coordinates into byte offsets
 * from a movable origin with the image width as row stride. Copies, swaps and fills go through
 * walkBlockPairs, which applies a small operation to matching cells of two blocks, while string
 * writes step through consecutive offsets. An image owns its buffer or borrows one, and external_
 * decides whether resize may allocate and releaseOwnBuffer may free. The video functions locate
 * the active text page, which screenImage wraps once for shared use.
 */
#include "toolkit/display/cell_image.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

#include "platform/pc_memory.h"

namespace {

constexpr int kCellBytes = 2;
constexpr uint16_t kColorSegment = 0xB800;
constexpr uint16_t kMonoSegment = 0xB000;
constexpr uint8_t kMonoMode = 7;

// Both sizes are tested before multiplying, so -2 x -3 counts as 0 cells and not 6.
long cellCount(int w, int h) { return w > 0 && h > 0 ? static_cast<long>(w) * h : 0; }

uint8_t* allocateCells(long cells) {
  auto* buffer = new (std::nothrow) uint8_t[static_cast<size_t>(cells) * kCellBytes];
  if (!buffer) {
    std::fputs("Out of memory.\n", stderr);
    std::exit(1);
  }
  return buffer;
}

// Keeps the low 16 bits: 65538 becomes 2, and -2 becomes 65534.
uint16_t wrapOffset(int offset) { return static_cast<uint16_t>(offset); }

// Visits the w x h blocks at (x, y) of `a` and (ax, ay) of `b` cell pair by cell
// pair: rows first to last and cells left to right when forward, else the reverse.
template <typename CellPairOp>
void walkBlockPairs(uint8_t* aBase, uint16_t aStart, int aStride, uint8_t* bBase, uint16_t bStart, int bStride, int w,
                    int h, bool forward, CellPairOp op) {
  for (int step = 0; step < h; ++step) {
    // Rows and cells must reverse together, so that a reverse walk visits the block in exactly the
    // opposite order.
    const int row = forward ? step : h - 1 - step;
    const int aRow = aStart + row * aStride * kCellBytes;
    const int bRow = bStart + row * bStride * kCellBytes;
    for (int cellStep = 0; cellStep < w; ++cellStep) {
      const int cell = (forward ? cellStep : w - 1 - cellStep) * kCellBytes;
      op(aBase + wrapOffset(aRow + cell), bBase + wrapOffset(bRow + cell));
    }
  }
}

}  // namespace

CellImage::CellImage(uint8_t* buffer) { setBuffer(buffer); }

CellImage::CellImage(int16_t w, int16_t h, uint8_t* buffer) {
  setBuffer(buffer);
  resize(w, h);
}

CellImage::~CellImage() { releaseOwnBuffer(); }

uint8_t* CellImage::origin() const { return base_ ? at(originOffset_) : nullptr; }

uint8_t* CellImage::cellAddress(int16_t x, int16_t y) const { return base_ ? at(offsetFromOrigin(x, y)) : nullptr; }

uint8_t* CellImage::baseAddress(int16_t x, int16_t y) const {
  return base_ ? at(wrapOffset((y * width_ + x) * kCellBytes)) : nullptr;
}

void CellImage::setBuffer(uint8_t* buffer) {
  // Must run before external_ changes, since the old flag tells whether the old buffer may be
  // deleted.
  releaseOwnBuffer();
  base_ = buffer;
  external_ = buffer ? 1 : 0;
  originOffset_ = 0;
}

void CellImage::resize(int16_t w, int16_t h) {
  if (!external_) {
    const long wanted = cellCount(w, h);
    // Capacity is judged by the current size, not by the largest one held: 10 x 10 shrunk to 5 x 5
    // and then set to 8 x 8 allocates again, because 25 is less than 64.
    if (!base_ || cellCount(width_, height_) < wanted) {
      uint8_t* grown = allocateCells(wanted);
      releaseOwnBuffer();
      base_ = grown;
    }
    originOffset_ = 0;
  }
  width_ = w;
  height_ = h;
}

uint8_t* CellImage::setOrigin(int16_t x, int16_t y) {
  // Uses the stride of this moment: at width 80, (10, 2) gives (2 * 80 + 10) * 2 = 340. An
  // external image keeps that byte offset when resized, so a new width calls for setting the
  // origin again.
  originOffset_ = wrapOffset((y * width_ + x) * kCellBytes);
  return origin();
}

void CellImage::copyBlock(int16_t x, int16_t y, int16_t w, int16_t h, const CellImage& source, int16_t sx, int16_t sy) {
  if (w <= 0 || h <= 0) return;
  // When blocks of one buffer overlap, a destination at the lower address is filled forward and
  // one at the higher address backward, so source cells are read before they are overwritten.
  // std::less also orders pointers into unrelated buffers.
  const bool forward = std::less<const uint8_t*>()(cellAddress(x, y), source.cellAddress(sx, sy));
  walkBlockPairs(base_, offsetFromOrigin(x, y), width_, source.base_, source.offsetFromOrigin(sx, sy), source.width_, w,
                 h, forward, [](uint8_t* to, const uint8_t* from) {
                   to[0] = from[0];
                   to[1] = from[1];
                 });
}

void CellImage::swapBlock(int16_t x, int16_t y, int16_t w, int16_t h, CellImage& other, int16_t ox, int16_t oy) {
  if (w <= 0 || h <= 0) return;
  // The test is the reverse of copyBlock's because here the contents of (x, y) must arrive whole
  // at (ox, oy) when the two overlap. With cells A B C D, swapping the three from index 1 with the
  // three from index 0 runs forward and gives B C D A.
  const bool forward = std::less<const uint8_t*>()(other.cellAddress(ox, oy), cellAddress(x, y));
  walkBlockPairs(base_, offsetFromOrigin(x, y), width_, other.base_, other.offsetFromOrigin(ox, oy), other.width_, w, h,
                 forward, [](uint8_t* a, uint8_t* b) {
                   const uint8_t ch = a[0];
                   const uint8_t attr = a[1];
                   a[0] = b[0];
                   a[1] = b[1];
                   b[0] = ch;
                   b[1] = attr;
                 });
}

// A count of 0 or less moves nothing: a negative one would reach outside the block.
void CellImage::scroll(int16_t x, int16_t y, int16_t w, int16_t h, int16_t dir, int16_t n) {
  if (n <= 0) return;
  const auto at16 = [](int v) { return static_cast<int16_t>(v); };
  switch (dir) {
    case 0:
      // With h 5 and n 2, rows y + 2 to y + 4 land on y to y + 2, and the last two rows stay as
      // they were.
      if (n < h) copyBlock(x, y, w, at16(h - n), *this, x, at16(y + n));
      break;
    case 1:
      if (n < h) copyBlock(x, at16(y + n), w, at16(h - n), *this, x, y);
      break;
    case 2:
      if (n < w) copyBlock(x, y, at16(w - n), h, *this, at16(x + n), y);
      break;
    case 3:
      if (n < w) copyBlock(at16(x + n), y, at16(w - n), h, *this, x, y);
      break;
    default: break;
  }
}

void CellImage::fillBlock(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr) {
  if (w <= 0 || h <= 0) return;
  const uint16_t start = offsetFromOrigin(x, y);
  // The same block is passed twice because the walker needs a pair; the second pointer is ignored.
  walkBlockPairs(base_, start, width_, base_, start, width_, w, h, true, [ch, attr](uint8_t* cell, uint8_t*) {
    cell[0] = ch;
    cell[1] = attr;
  });
}

void CellImage::fillPlaneBlock(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane) {
  if (w <= 0 || h <= 0) return;
  const int byte = plane == 0 ? 0 : 1;
  const uint16_t start = offsetFromOrigin(x, y);
  walkBlockPairs(base_, start, width_, base_, start, width_, w, h, true,
                 [value, byte](uint8_t* cell, uint8_t*) { cell[byte] = value; });
}

void CellImage::writeString(int16_t x, int16_t y, const char* text, uint8_t attr, int16_t n) {
  const uint16_t start = offsetFromOrigin(x, y);
  // Neither the row end nor a terminator stops the loop, so text must hold at least n characters.
  // An n of 0 or less writes nothing.
  for (int i = 0; i < n; ++i) {
    uint8_t* cell = at(wrapOffset(start + i * kCellBytes));
    cell[0] = static_cast<uint8_t>(text[i]);
    cell[1] = attr;
  }
}

void CellImage::writeChars(int16_t x, int16_t y, const char* text, int16_t n) {
  const uint16_t start = offsetFromOrigin(x, y);
  for (int i = 0; i < n; ++i) at(wrapOffset(start + i * kCellBytes))[0] = static_cast<uint8_t>(text[i]);
}

uint16_t CellImage::offsetFromOrigin(int16_t x, int16_t y) const {
  return wrapOffset(originOffset_ + (y * width_ + x) * kCellBytes);
}

void CellImage::releaseOwnBuffer() {
  // A borrowed buffer is only forgotten. Clearing base_ keeps an owned one from being deleted
  // twice.
  if (!external_) delete[] base_;
  base_ = nullptr;
}

uint8_t* videoInfo(uint8_t& mode, uint8_t& page) {
  pc::biosVideoState(mode, page);
  const uint16_t segment = mode == kMonoMode ? kMonoSegment : kColorSegment;
  // Page 2, for example, starts at offset 8192.
  return pc::farPointer(segment, static_cast<uint16_t>(page << 12));
}

uint8_t* videoBuffer() {
  uint8_t mode = 0;
  uint8_t page = 0;
  return videoInfo(mode, page);
}

CellImage& screenImage() {
  static CellImage image(80, 25, videoBuffer());
  return image;
}
