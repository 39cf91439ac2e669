#pragma once
#include <string>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/picture/picture_tracker.h"

namespace pc {

// Says regions of the tracked picture in one picture protocol: pure, bytes out.
class PictureEncoder {
 public:
  virtual ~PictureEncoder() = default;
  // The grid the tracker should gather changes on, picture pixels (0: the whole picture).
  virtual int gridWidth(const PictureLayout& layout) const = 0;
  virtual int gridHeight(const PictureLayout& layout) const = 0;
  // Appends to out the bytes that show regions (the whole picture first, after a reset)
  // on the terminal. False when a library it uses failed: out is then of no use.
  virtual bool encode(const PictureTracker& picture, const std::vector<PixelRect>& regions, std::string& out) = 0;
  // Bytes that take every picture off the screen.
  virtual std::string clear() const = 0;
};

}  // namespace pc
