#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

enum class FontFileRead : uint8_t {
  Read,      // the bytes are the file's
  Missing,   // no such file, or it cannot be opened
  Unusable,  // not a regular file (a FIFO, a device, a folder), or larger than any font
};

// Reads a font file whole. Only a regular file of at most kMaxFontFileBytes is read, so
// that a FIFO, a device or a huge file in the driver directory neither blocks the
// program nor fills its memory; the caller falls back to the built-in font.
FontFileRead readFontFile(const std::string& path, std::vector<uint8_t>& bytes);

// Far more than a font of 256 glyphs drawn with many strokes takes.
constexpr size_t kMaxFontFileBytes = 1 << 20;

}  // namespace pc
