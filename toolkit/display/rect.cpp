/*
 * Keeps position, size and inclusive edges in step, and does the clipping arithmetic. clipRow and
 * clipColumn take local coordinates, while fitRect, contains and intersects take absolute ones.
 * Sums are formed in int and narrowed to 16 bits when stored.
 */
#include "toolkit/display/rect.h"

namespace {

int16_t to16(int value) { return static_cast<int16_t>(value); }

}  // namespace

Rect::Rect(int16_t left, int16_t top, int16_t width, int16_t height)
    : left_(left),
      top_(top),
      right_(to16(left + width - 1)),
      bottom_(to16(top + height - 1)),
      width_(width),
      height_(height) {}

void Rect::resize(int16_t w, int16_t h) {
  width_ = w;
  height_ = h;
  right_ = to16(left_ + w - 1);
  bottom_ = to16(top_ + h - 1);
}

void Rect::moveTo(int16_t x, int16_t y) {
  left_ = x;
  top_ = y;
  right_ = to16(x + width_ - 1);
  bottom_ = to16(y + height_ - 1);
}

void Rect::clampSize(int16_t& w, int16_t& h) const {
  if (w > width_) w = width_;
  // The lower limit comes after the upper one, so even an empty rectangle yields 1.
  if (w < 1) w = 1;
  if (h > height_) h = height_;
  if (h < 1) h = 1;
}

void Rect::fitRect(int16_t& x, int16_t& y, int16_t& w, int16_t& h) const {
  clampSize(w, h);
  if (x < left_) x = left_;
  if (y < top_) y = top_;
  // With right_ 9, x 8 and w 4 the excess is 2, so x becomes 6.
  const int rightExcess = x + w - 1 - right_;
  if (rightExcess > 0) x = to16(x - rightExcess);
  const int bottomExcess = y + h - 1 - bottom_;
  if (bottomExcess > 0) y = to16(y - bottomExcess);
}

bool Rect::clipRow(int16_t& x, int16_t& y, int16_t& len) const {
  if (y < 0 || y >= height_) return false;
  if (x < 0) {
    // x is negative, so this shortens the run: x -3 with len 5 leaves 2 cells from column 0.
    len = to16(len + x);
    x = 0;
  }
  if (len <= 0 || x >= width_) return false;
  if (x + len > width_) len = to16(width_ - x);
  return true;
}

bool Rect::clipColumn(int16_t& x, int16_t& y, int16_t& len) const {
  if (x < 0 || x >= width_) return false;
  if (y < 0) {
    len = to16(len + y);
    y = 0;
  }
  if (len <= 0 || y >= height_) return false;
  if (y + len > height_) len = to16(height_ - y);
  return true;
}

bool Rect::contains(int16_t x, int16_t y) const { return left_ <= x && x <= right_ && top_ <= y && y <= bottom_; }

bool Rect::intersects(const Rect* other) const {
  if (other == this) return false;
  return left_ <= other->right_ && right_ >= other->left_ && top_ <= other->bottom_ && bottom_ >= other->top_;
}
