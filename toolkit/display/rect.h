#pragma once
#include <cstdint>

// An axis-aligned block of cells (pixels in the graphics build) with the clipping
// arithmetic every canvas uses. Position is absolute; right and bottom are inclusive
// and always left + width - 1 and top + height - 1. Sizes of 0 or less are kept as
// given and make every clip fail.
class Rect {
 public:
  Rect(int16_t left, int16_t top, int16_t width, int16_t height);

  virtual ~Rect() = default;
  virtual void resize(int16_t w, int16_t h);
  virtual void moveTo(int16_t x, int16_t y);
  // w and h become at most this rectangle's size and at least 1.
  virtual void clampSize(int16_t& w, int16_t& h) const;
  // Clamps the size, then shifts the absolute rectangle (x, y, w, h) to lie inside.
  virtual void fitRect(int16_t& x, int16_t& y, int16_t& w, int16_t& h) const;
  // Clip a run of len cells along local row y (clipRow) or down local column x
  // (clipColumn) to this rectangle's size; false, possibly with changed arguments,
  // when nothing of it is inside.
  virtual bool clipRow(int16_t& x, int16_t& y, int16_t& len) const;
  virtual bool clipColumn(int16_t& x, int16_t& y, int16_t& len) const;
  // Absolute coordinates; the right column and bottom row are inside.
  virtual bool contains(int16_t x, int16_t y) const;
  // Sharing one cell is enough; a rectangle never intersects itself.
  virtual bool intersects(const Rect* other) const;

  int16_t left() const { return left_; }
  int16_t top() const { return top_; }
  int16_t right() const { return right_; }
  int16_t bottom() const { return bottom_; }
  int16_t width() const { return width_; }
  int16_t height() const { return height_; }

 private:
  int16_t left_;
  int16_t top_;
  int16_t right_;
  int16_t bottom_;
  int16_t width_;
  int16_t height_;
};
