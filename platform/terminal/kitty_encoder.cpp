/*
 * Turns changed picture regions into kitty graphics commands. For each region encode chooses
 * between sending the image anew and writing into its frame, then appendImageData renders,
 * compresses and splits the pixels, and appendChunk wraps each piece and adds it to bytes_.
 * Writing into the frame needs the image to be there already, so a whole picture must go out
 * before any part of it. The working buffers are members reused from call to call.
 */
#include "platform/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>

#include "platform/graphics/graphics_screen.h"

namespace pc {
namespace {

// Every chunk but the last holds 4096 base64 characters: 3072 bytes.
constexpr unsigned kChunkBytes = 3072;
constexpr int kStripRows = 32;

// Encodes the first size bytes of data, which may hold more: the packed buffer keeps its full
// length when the last chunk is short. A missing second or third byte counts as 0 and shows as
// '=', so the single byte 0x4D gives TQ==.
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
    // Both edges belong to the region, hence the + 1: left 10 and right 19 make s=10.
    const std::string size =
        ",s=" + std::to_string(region.right - region.left + 1) + ",v=" + std::to_string(region.bottom - region.top + 1);
    if (isWholePicture(layout, region)) {
      // Transmitted and placed at once; the same ids replace the image and its placement.
      bytes_ += "\x1b[H";
      appendImageData("a=T,i=1,p=1,q=2,C=1,f=24,o=z" + size, picture, region);
    } else {
      appendImageData(
          "a=f,i=1,r=1,q=2,f=24,o=z,x=" + std::to_string(region.left) + ",y=" + std::to_string(region.top) + size,
          picture, region);
    }
  }
  return bytes_;
}

std::string KittyEncoder::clear() const { return "\x1b_Ga=d,d=A,q=2\x1b\\"; }

// RGB rows are made and compressed a strip at a time, and the compressed bytes go out in
// chunks as they come, so that no buffer holds the whole picture.
void KittyEncoder::appendImageData(const std::string& control, const PictureTracker& picture, const PixelRect& region) {
  // One zlib stream runs through all strips of the region, so its state must outlive the loop.
  z_stream stream{};
  deflateInit(&stream, Z_BEST_SPEED);
  packed_.resize(kChunkBytes);
  stream.next_out = packed_.data();
  stream.avail_out = kChunkBytes;
  bool first = true;
  for (int top = region.top; top <= region.bottom; top += kStripRows) {
    const PixelRect strip{region.left, top, region.right, std::min(top + kStripRows - 1, region.bottom)};
    // Rows 0 to 99 go as 0-31, 32-63, 64-95 and 96-99; the strip that reaches the region's bottom
    // finishes the stream.
    const bool last = strip.bottom == region.bottom;
    picture.render(strip, pixels_);
    rgb_.resize(pixels_.size() * 3);
    for (size_t i = 0; i < pixels_.size(); ++i) {
      const uint32_t colour = kGraphicsPalette[pixels_[i]];
      rgb_[3 * i] = static_cast<unsigned char>(colour >> 16);
      rgb_[3 * i + 1] = static_cast<unsigned char>(colour >> 8);
      rgb_[3 * i + 2] = static_cast<unsigned char>(colour);
    }
    stream.next_in = rgb_.data();
    stream.avail_in = static_cast<uInt>(rgb_.size());
    int status = Z_OK;
    do {
      status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      // Room left in the buffer means deflate has used up its input; continue jumps to the loop's
      // condition, not past it.
      if (stream.avail_out > 0) continue;
      appendChunk(first ? control + "," : "", kChunkBytes, true);
      first = false;
      stream.next_out = packed_.data();
      stream.avail_out = kChunkBytes;
    } while (stream.avail_in > 0 || (last && status != Z_STREAM_END));
  }
  // The closing chunk carries what is left in the buffer. It may be empty, when the stream ended
  // just as the buffer filled and went out with m=1.
  appendChunk(first ? control + "," : "", kChunkBytes - stream.avail_out, false);
  deflateEnd(&stream);
}

void KittyEncoder::appendChunk(const std::string& keys, size_t size, bool more) {
  bytes_ += "\x1b_G" + keys + (more ? "m=1;" : "m=0;");
  bytes_ += base64(packed_, size);
  bytes_ += "\x1b\\";
}

}  // namespace pc
