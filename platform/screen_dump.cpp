/*
 * Builds the whole dump in memory from the screen's cells, then writes it to a file in a single
 * call.
 */
#include "platform/screen_dump.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/pc_memory.h"

namespace pc {

std::string formatTextDump(const TextScreen& screen) {
  std::string out;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) out += cp437::utf8(screen.cells[(row * kTextColumns + col) * 2]);
    out += '\n';
  }
  out += '\n';
  static const char kHex[] = "0123456789ABCDEF";
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      // Each cell is two bytes, character then attribute: row 1, column 2 has its character at (80
      // + 2) * 2 = 164 and its attribute at 165.
      const uint8_t attr = screen.cells[(row * kTextColumns + col) * 2 + 1];
      out += kHex[attr >> 4];
      out += kHex[attr & 0x0F];
    }
    out += '\n';
  }
  return out;
}

bool writeTextDump(const char* path, const TextScreen& screen) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const std::string text = formatTextDump(screen);
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing comes first so that it happens even after a short write; it also flushes, so its
  // failure counts.
  return std::fclose(file) == 0 && ok;
}

}  // namespace pc
