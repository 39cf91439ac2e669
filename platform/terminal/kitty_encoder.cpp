#include "platform/terminal/kitty_encoder.h"

#include <zlib.h>

#include "platform/graphics/graphics_screen.h"

namespace pc {
namespace {

// Every chunk but the last holds a multiple of four base64 characters, at most 4096.
constexpr size_t kChunkChars = 4096;

std::string base64(const std::vector<unsigned char>& data, size_t size) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t a = data[i];
    const uint32_t b = i + 1 < size ? data[i + 1] : 0;
    const uint32_t c = i + 2 < size ? data[i + 2] : 0;
    const uint32_t bits = a << 16 | b << 8 | c;
    text += kDigits[bits >> 18 & 63];
    text += kDigits[bits >> 12 & 63];
    text += i + 1 < size ? kDigits[bits >> 6 & 63] : '=';
    text += i + 2 < size ? kDigits[bits & 63] : '=';
  }
  return text;
}

bool isWholePicture(const PictureLayout& layout, const PixelRect& region) {
  return region == PixelRect{0, 0, layout.width - 1, layout.height - 1};
}

}  // namespace

std::string KittyEncoder::encode(const PictureTracker& picture, const std::vector<PixelRect>& regions) {
  const PictureLayout& layout = picture.layout();
  bytes_.clear();
  for (const PixelRect& region : regions) {
    const std::string size = ",s=" + std::to_string(region.right - region.left + 1) +
                             ",v=" + std::to_string(region.bottom - region.top + 1);
    if (isWholePicture(layout, region)) {
      // Transmitted and placed at once; the same ids replace the image and its placement.
      bytes_ += "\x1b[H";
      appendImageData("a=T,i=1,p=1,q=2,C=1,f=24,o=z" + size, picture, region);
    } else {
      appendImageData("a=f,i=1,r=1,q=2,f=24,o=z,x=" + std::to_string(region.left) +
                          ",y=" + std::to_string(region.top) + size,
                      picture, region);
    }
  }
  return bytes_;
}

std::string KittyEncoder::clear() const {
  return "\x1b_Ga=d,d=A,q=2\x1b\\";
}

void KittyEncoder::appendImageData(const std::string& control, const PictureTracker& picture,
                                   const PixelRect& region) {
  picture.render(region, pixels_);
  std::vector<unsigned char> rgb(pixels_.size() * 3);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const uint32_t colour = kGraphicsPalette[pixels_[i]];
    rgb[3 * i] = static_cast<unsigned char>(colour >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(colour >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(colour);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<unsigned char> packed(packedSize);
  compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()), Z_BEST_SPEED);
  const std::string text = base64(packed, packedSize);
  for (size_t at = 0; at == 0 || at < text.size(); at += kChunkChars) {
    const bool more = at + kChunkChars < text.size();
    bytes_ += "\x1b_G";
    if (at == 0) bytes_ += control + ',';
    bytes_ += more ? "m=1;" : "m=0;";
    bytes_.append(text, at, kChunkChars);
    bytes_ += "\x1b\\";
  }
}

}  // namespace pc
