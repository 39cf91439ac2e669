#include "platform/graphics/png_dump.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/graphics/graphics_screen.h"

namespace pc {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool writePngDump(const char* path, const Framebuffer& framebuffer) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by longjmp; nothing with a destructor lives between here and there.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, Framebuffer::kWidth, Framebuffer::kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(kGraphicsPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kGraphicsPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kGraphicsPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < Framebuffer::kHeight; ++y) png_write_row(png, framebuffer.pixels() + y * Framebuffer::kWidth);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Most of the file may still wait in the stream's buffer: only closing it tells.
  return std::fclose(file.release()) == 0;
}

}  // namespace pc
