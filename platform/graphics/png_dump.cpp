#include "platform/graphics/png_dump.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "platform/picture/indexed_png.h"

namespace pc {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

// Colour numbers are the palette's indices: the framebuffer's rows go in as they are.
bool writePngDump(const char* path, const Framebuffer& framebuffer) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "wb"));
  if (!file) return false;
  bool written = true;
  IndexedPng png;
  const std::vector<uint32_t> palette(kGraphicsPalette.begin(), kGraphicsPalette.end());
  const auto sink = [&](const uint8_t* data, size_t size) {
    written = written && std::fwrite(data, 1, size, file.get()) == size;
  };
  const auto outOfMemory = [] {
    errno = ENOMEM;
    return false;
  };
  if (!png.begin(Framebuffer::kWidth, Framebuffer::kHeight, palette, sink)) return outOfMemory();
  for (int y = 0; y < Framebuffer::kHeight; ++y)
    if (!png.row(framebuffer.pixels() + y * Framebuffer::kWidth)) return outOfMemory();
  if (!png.finish()) return outOfMemory();
  // Most of the file may still wait in the stream's buffer: only closing it tells.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace pc
