#pragma once
#include <string>
#include <vector>

#include "platform/terminal/picture_encoder.h"

namespace pc {

// The picture as one kitty graphics image (id 1, placed at the terminal's top left):
// sent whole as zlib-compressed RGB (the tracker's first region after a reset is the
// whole picture), then changed regions written into its frame in place (frame editing),
// so the terminal never holds more than the one image.
class KittyEncoder : public PictureEncoder {
 public:
  static constexpr int kGrid = 16;

  int gridWidth(const PictureLayout&) const override { return kGrid; }
  int gridHeight(const PictureLayout&) const override { return kGrid; }
  std::string encode(const PictureTracker& picture, const std::vector<PixelRect>& regions) override;
  std::string clear() const override;

 private:
  // The region as RGB, compressed and in base64 chunks of one command each.
  void appendImageData(const std::string& control, const PictureTracker& picture, const PixelRect& region);
  void appendChunk(const std::string& keys, size_t size, bool more);

  std::string bytes_;
  std::vector<uint8_t> pixels_;
  std::vector<unsigned char> rgb_;
  std::vector<unsigned char> packed_;
};

}  // namespace pc
