#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace pc {

// An inclusive pixel rectangle; empty when right < left or bottom < top.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool empty() const { return right < left || bottom < top; }
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  PixelRect intersect(const PixelRect& other) const;
  PixelRect unite(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
};

// The 640 x 480 graphics screen as colour numbers 0 to 15, one byte a pixel, row by
// row. Writers mark what they change, so presentation can update only that region.
class Framebuffer {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Framebuffer();

  static constexpr PixelRect bounds() { return {0, 0, kWidth - 1, kHeight - 1}; }
  uint8_t pixel(int x, int y) const { return pixels_[y * kWidth + x]; }
  const uint8_t* pixels() const { return pixels_.get(); }
  const PixelRect& damage() const { return damage_; }

  // Callers keep (x, y) inside bounds().
  void setPixel(int x, int y, uint8_t colour) {
    pixels_[y * kWidth + x] = colour;
    markDamaged({x, y, x, y});
  }
  // Row y from its first pixel, for writers that mark their own damage.
  uint8_t* row(int y) { return pixels_.get() + y * kWidth; }
  void markDamaged(const PixelRect& rect) { damage_ = damage_.unite(rect); }
  void clearDamage() { damage_ = {}; }
  void fill(uint8_t colour);

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], Free> pixels_;
  PixelRect damage_;
};

}  // namespace pc
