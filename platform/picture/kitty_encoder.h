#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture/indexed_png.h"
#include "platform/picture/picture_encoder.h"

namespace pc {

// Regions of the picture as kitty graphics images, PNG of the colours each uses: every
// region a new image, placed at its cell with a pixel offset, above the images before it
// (a higher z-index each); those it covers whole are deleted. So updates are plain
// placements, which every terminal with the protocol shows (not frames edited in place),
// and the terminal holds a few images at most: the whole picture, sent after a reset or
// once kMostImages lie on the screen, replaces all of them.
class KittyEncoder : public PictureEncoder {
 public:
  static constexpr int kGrid = 8;
  static constexpr size_t kMostImages = 64;

  explicit KittyEncoder(ZlibMemory memory = {}) : png_(memory) {}

  // Where the terminal does not say its cells, only whole pictures at its top left.
  int gridWidth(const PictureLayout& layout) const override { return layout.cellsKnown() ? kGrid : 0; }
  int gridHeight(const PictureLayout& layout) const override { return layout.cellsKnown() ? kGrid : 0; }
  bool encode(const PictureTracker& picture, const std::vector<PixelRect>& regions, std::string& out) override;
  std::string clear() const override;

 private:
  struct Placed {
    uint32_t id;
    PixelRect area;
  };
  bool place(const PictureTracker& picture, const PixelRect& region, std::string& out);
  bool writePng(const PictureTracker& picture, const PixelRect& region, std::string& out, const std::string& keys);
  void deleteCovered(const PixelRect& region, std::string& out);

  IndexedPng png_;
  std::vector<Placed> placed_;  // oldest first
  uint32_t nextId_ = 1;
  std::vector<uint8_t> pixels_;
};

}  // namespace pc
