#pragma once
#include <cstdint>

// A block of text-mode cells (character byte, then attribute byte; row stride
// `width` cells) over video memory, another image's buffer, or a buffer of its own.
// Addresses are 16-bit byte offsets from `base` that wrap at 64 KB, as the offset
// of a far pointer does, so no address leaves the segment the buffer starts.
// Block operations do no clipping: callers clip first.
class CellImage {
 public:
  explicit CellImage(uint8_t* buffer);
  CellImage(int16_t w, int16_t h, uint8_t* buffer);
  ~CellImage();
  CellImage(const CellImage&) = delete;
  CellImage& operator=(const CellImage&) = delete;

  int16_t width() const { return width_; }
  int16_t height() const { return height_; }
  uint8_t* base() const { return base_; }
  uint8_t* origin() const;
  // True when the buffer belongs to someone else and is never allocated or freed here.
  bool isExternal() const { return external_ != 0; }
  // Cell (x, y) counted from the origin, or from the buffer start; null without a buffer.
  uint8_t* cellAddress(int16_t x, int16_t y) const;
  uint8_t* baseAddress(int16_t x, int16_t y) const;

  // A non-null buffer is used as an external one; null leaves the image without a buffer.
  void setBuffer(uint8_t* buffer);
  // An own buffer grows when it holds fewer cells than w x h (contents undefined
  // afterwards) and the origin returns to its start; an external image changes
  // only its stride and size.
  void resize(int16_t w, int16_t h);
  uint8_t* setOrigin(int16_t x, int16_t y);

  void copyBlock(int16_t x, int16_t y, int16_t w, int16_t h, const CellImage& source, int16_t sx, int16_t sy);
  void swapBlock(int16_t x, int16_t y, int16_t w, int16_t h, CellImage& other, int16_t ox, int16_t oy);
  // Moves the block's contents n cells: dir 0 up, 1 down, 2 left, 3 right. The cells
  // left behind keep what they held; n of the block's extent or more moves nothing.
  void scroll(int16_t x, int16_t y, int16_t w, int16_t h, int16_t dir, int16_t n);
  void fillBlock(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr);
  // Plane 0 is the character byte of each cell, any other plane the attribute byte.
  void fillPlaneBlock(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane);
  // n characters into consecutive cells from (x, y), running on into the next row;
  // NUL bytes are written like any other.
  void writeString(int16_t x, int16_t y, const char* text, uint8_t attr, int16_t n);
  void writeChars(int16_t x, int16_t y, const char* text, int16_t n);

 private:
  uint16_t offsetFromOrigin(int16_t x, int16_t y) const;
  uint8_t* at(uint16_t offset) const { return base_ + offset; }
  void releaseOwnBuffer();

  int16_t width_ = 0;
  int16_t height_ = 0;
  uint8_t* base_ = nullptr;
  uint16_t originOffset_ = 0;  // origin = base + originOffset_
  uint8_t external_ = 0;
};

// The text buffer of the active page: segment 0xB000 in video mode 7, else 0xB800,
// at page x 4096; mode and page as the BIOS reports them.
uint8_t* videoInfo(uint8_t& mode, uint8_t& page);
uint8_t* videoBuffer();

// The 80 x 25 image over video memory that every screen view shares; made on first
// use from the video state of that moment (so never before main), and never frees anything.
CellImage& screenImage();
