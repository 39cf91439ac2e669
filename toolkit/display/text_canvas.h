#pragma once
#include <cstdint>
#include <memory>

#include "toolkit/display/canvas.h"
#include "toolkit/display/cell_image.h"

// A canvas over character cells. Made from a shared image (windows pass screenImage())
// it is a screen view: its image addresses the shared buffer with the same stride
// and moving the canvas moves the image origin to the canvas's top-left cell. Made
// from null it is an off-screen canvas whose cells the first resize allocates.
// Every write that reaches cells hides the mouse cursor around it.
class TextCanvas : public Canvas {
 public:
  explicit TextCanvas(CellImage* shared);
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  ~TextCanvas() override;
  // A screen view changes only its rectangle; an off-screen canvas also its cells,
  // whose contents are undefined afterwards.
  void resize(int16_t w, int16_t h) override;
  // An off-screen canvas keeps local (0, 0) at its first cell wherever it is placed.
  void moveTo(int16_t x, int16_t y) override;
  void putString(int16_t x, int16_t y, const char* text, uint8_t attr) override;
  void putChars(int16_t x, int16_t y, const char* text) override;
  void fill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr) override;
  void fillPlane(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane) override;
  void drawFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style, uint8_t attr) override;
  void scroll(int16_t dir, int16_t n) override;
  // Exchange with, or copy from, the block at (ox, oy) of another canvas; w and h
  // shrink to what both canvases hold.
  virtual void swapRect(int16_t x, int16_t y, int16_t w, int16_t h, TextCanvas& other, int16_t ox, int16_t oy);
  virtual void copyRect(int16_t x, int16_t y, int16_t w, int16_t h, const TextCanvas& source, int16_t sx, int16_t sy);

  const CellImage& image() const { return *image_; }

 private:
  bool clipBlock(int16_t& x, int16_t& y, int16_t& w, int16_t& h) const;
  bool clipPair(int16_t& x, int16_t& y, int16_t& w, int16_t& h, const TextCanvas& other, int16_t& ox,
                int16_t& oy) const;
  bool clipText(int16_t& x, int16_t y, const char*& text, int16_t& n) const;

  std::unique_ptr<CellImage> image_;
};
